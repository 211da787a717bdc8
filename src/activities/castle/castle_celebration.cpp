/*
 * Stages the party on a finished castle. The heralds, balloons and fireworks are created once,
 * hidden, and then reused: start picks free ones, places them by the castle's blocks and grid, and
 * hide makes them ready for the next win. The crabs are borrowed from the game's own pool. The
 * create calls must come before start, and the castle must keep its blocks until start has read
 * them. Delayed entrances wait in the level's scope, while balloons fly in the scope of their own
 * image.
 */
#include "activities/castle/castle_celebration.hpp"

#include "activities/castle/castle.hpp"
#include "lib/audio/audio_manager.hpp"
#include "lib/skeleton/spine_manager.hpp"
#include "lib/utils/asset_folders.hpp"
#include "lib/utils/string_util.hpp"

#include <algorithm>
#include <numeric>

namespace quillo::castle {

namespace {

using engine::Vec2;

const std::string images = assets::imgDir + "castle/";
const std::string sounds = assets::soundDir + "castle/";
const std::string popSound = sounds + "balloonPop.wav";
const std::string fireworkSound = sounds + "fireworkExplode_stolen.wav";
const std::string balloonColours[] = {"blue", "purple", "red", "teal", "white", "yellow"};
constexpr double balloonScale = 0.75;
constexpr engine::Duration zoomTime = 3000ms;
// A herald rests this far above the bottom of its block, after coming up heraldRise from below.
constexpr double heraldStand = 24;
constexpr double heraldRise = 100;
constexpr double danceRise = 150;
constexpr double fireworkSide = 350;
// The fireworks' starts are spread over this time, after a first wait of fireworkStart; each bang
// sounds fireworkBang after its firework begins.
constexpr engine::Duration fireworkSpread = 3000ms;
constexpr engine::Duration fireworkStart = 1500ms;
constexpr engine::Duration fireworkBang = 1000ms;
engine::Duration ms(int milliseconds) {
    return engine::Duration(milliseconds);
}

} // namespace

// Only stores references. The game passes itself in while it is still being constructed, so
// nothing may be called on it here.
CastleCelebration::CastleCelebration(SpineManager& spines, AudioManager& audio, const Castle& game,
                                     engine::Scope& levelScope, engine::Random& random)
    : spines_(spines), audio_(audio), game_(game), levelScope_(levelScope), random_(random) {}

// A view that could not be made is still stored as an empty handle, so users of heralds_ test it
// first.
void CastleCelebration::createHeralds(engine::Group& layer) {
    heralds_.clear();
    for (int i = 0; i < heraldCount; ++i) {
        auto view = spines_.createSpineView(layer, "herold");
        if (view)
            view->isVisible = false;
        heralds_.push_back({view});
    }
}

void CastleCelebration::createBalloons(engine::Group& layer) {
    balloons_.clear();
    for (const std::string& colour : balloonColours)
        for (int i = 0; i < balloonCount / static_cast<int>(std::size(balloonColours)); ++i) {
            auto& image = layer.add<engine::Image>(joined({images, "balloon_", colour, ".png"}));
            image.setScale(balloonScale);
            image.isVisible = false;
            // The order here is also the drawing order that popBalloonAt relies on. Flights keep
            // references to these elements, so the list must not grow or shrink while balloons are
            // in the air.
            balloons_.push_back({image, balloonScale});
        }
}

engine::Handle<SpineView> CastleCelebration::createFirework(engine::Group& layer) {
    auto view = spines_.createSpineView(layer, "firework", 0.8);
    if (view)
        view->isVisible = false;
    return view;
}

void CastleCelebration::createFireworks(engine::Group& layer) {
    fireworks_.clear();
    for (int i = 0; i < fireworkCount; ++i)
        fireworks_.push_back(createFirework(layer));
}

void CastleCelebration::start() {
    zoomOut();
    const std::vector<PlacedBlock>& placed = game_.placedBlocks();
    // showHerald takes an index into the placed blocks, not a building position, so this counts
    // from 0.
    for (int i = 0; i < static_cast<int>(placed.size()); ++i)
        if (placed[i].hasOpening)
            showHerald(i);
    danceOnTheCastle();
    showBalloons(balloonCount);
    showFireworks();
}

void CastleCelebration::hide() {
    hideFireworks();
    hideBalloons();
    hideHeralds();
}

// Heralds and fireworks have their views destroyed one by one; for balloons only the handles are
// dropped, and the images stay with their layer.
void CastleCelebration::destroy() {
    destroyFireworks();
    destroyHeralds();
    balloons_.clear();
}

// The taller the castle, the smaller the scale and the larger the world's y: 6 rows give 0.75 and
// 120, 8 or more give 0.65 and 300. Without a layout the row count is 0, which picks the first
// step.
void CastleCelebration::zoomOut() {
    struct Zoom {
        double y, scale;
    };
    const int rows = game_.layout() ? game_.layout()->rows() : 0;
    const Zoom zoom = rows <= 5   ? Zoom{-50, 0.9}
                      : rows == 6 ? Zoom{120, 0.75}
                      : rows == 7 ? Zoom{200, 0.7}
                                  : Zoom{300, 0.65};
    engine::Group* world = game_.world();
    if (!world)
        return;
    // The last block may have left a camera move running, which would pull y another way.
    world->cancelTransitions();
    world->scope().animate(*world, {.y = zoom.y,
                                    .xScale = zoom.scale,
                                    .yScale = zoom.scale,
                                    .time = zoomTime,
                                    .easing = engine::Easing::outQuad});
}

// Gives crabs a random block each until the crabs or the places run out. The first row, blocks
// with an opening, where heralds appear, and blocks marked noCelebration are left out.
void CastleCelebration::danceOnTheCastle() {
    std::vector<const PlacedBlock*> places;
    for (const PlacedBlock& block : game_.placedBlocks())
        if (block.info.row > 1 && !block.noCelebration && !block.hasOpening)
            places.push_back(&block);
    // Done for the whole pool before places are dealt, so a crab that gets none does not sink on
    // its timer either.
    for (const auto& crab : game_.crabs())
        crab->cancelSinkTimer();
    for (const auto& crab : game_.crabs()) {
        if (places.empty())
            break;
        const auto at = places.begin() + random_.between(0, static_cast<int>(places.size()) - 1);
        const PlacedBlock& block = **at;
        // Taken out of the list, so that no two crabs dance on one block.
        places.erase(at);
        // The block's own row this time, so the crab dances in front of the block and not behind
        // it.
        game_.crabLayer(block.info.row).insert(*crab->view);
        const Vec2 to{block.x, block.bottom - Castle::crabStandHeight};
        // The wait grows with the row: a crab in row 4 starts after four times
        // celebrationRowDelay, so the dance spreads upwards.
        crab->celebrate({to.x, to.y + danceRise}, to, game_.settings().celebrationTransitionTime,
                        block.info.row * game_.settings().celebrationRowDelay);
    }
}

// With no free herald, or no view for the free one, the opening stays empty.
void CastleCelebration::showHerald(int placedIndex) {
    const auto free = std::ranges::find_if(heralds_, [](const Herald& herald) { return !herald.inUse; });
    if (free == heralds_.end() || !free->view)
        return;
    const PlacedBlock& block = game_.placedBlocks()[placedIndex];
    SpineView& herald = *free->view;
    free->inUse = true;
    const double rest = block.bottom - heraldStand;
    herald.cancelTransitions();
    // Heralds on the left half of the castle are mirrored.
    herald.xScale = block.x < 0 ? -1 : 1;
    herald.moveTo({block.x, rest + heraldRise});
    game_.crabLayer(block.info.row).insert(herald);
    herald.animationState.setAnimationByName(0, "celebration", true);
    herald.isVisible = false;
    // Stays hidden at its low starting place until its row's turn comes, then rises to rest.
    levelScope_.after(block.info.row * game_.settings().celebrationRowDelay, [this, &herald, rest] {
        herald.isVisible = true;
        levelScope_.animate(herald, {.y = rest, .time = game_.settings().celebrationTransitionTime});
    });
}

// The views stay in the crab layers they were moved to, which stopLevel does not clear, so they
// can be used again.
void CastleCelebration::hideHeralds() {
    for (Herald& herald : heralds_) {
        herald.inUse = false;
        if (herald.view) {
            herald.view->cancelTransitions();
            herald.view->isVisible = false;
        }
    }
}

void CastleCelebration::destroyHeralds() {
    for (const Herald& herald : heralds_)
        if (herald.view)
            herald.view->destroy();
    heralds_.clear();
}

// Launches up to count balloons, fewer when not enough are waiting. Columns are drawn from a bag
// that refills only when empty: with 3 columns, 7 balloons use each column twice and one a third
// time.
void CastleCelebration::showBalloons(int count) {
    std::vector<int> bag;
    std::vector<Balloon*> waiting;
    for (Balloon& balloon : balloons_)
        if (!balloon.inFlight && balloon.image)
            waiting.push_back(&balloon);
    for (int i = 0; i < count && !waiting.empty(); ++i) {
        if (bag.empty()) {
            bag.resize(game_.grid().columns);
            std::iota(bag.begin(), bag.end(), 1);
        }
        const auto column = bag.begin() + random_.between(0, static_cast<int>(bag.size()) - 1);
        const double x = game_.grid().columnX(*column);
        bag.erase(column);
        const auto chosen = waiting.begin() + random_.between(0, static_cast<int>(waiting.size()) - 1);
        Balloon& balloon = **chosen;
        waiting.erase(chosen);

        engine::Image& image = *balloon.image;
        image.cancelTransitions();
        // A popped balloon was left enlarged, so its scale is set back before each flight.
        image.setScale(balloon.scale);
        // Starts half its scaled height below the castle's top, so 75 for a picture 200 high at
        // 0.75. The balloon layer lies behind the blocks, so it rises from behind the castle.
        image.moveTo({x, game_.getCastleHeight(x) + image.size.height * balloon.scale / 2});
        image.isVisible = true;
        balloon.inFlight = true;
        // Each one climbs 3000 in 12 to 24 seconds and drifts up to 700 to either side.
        image.scope().animate(image, {.x = x + random_.between(-700, 700),
                                      .y = image.y - 3000,
                                      .time = ms(random_.between(12000, 24000)),
                                      .onComplete = [&balloon] {
                                          // Landing here puts the balloon back among those that
                                          // showBalloons may choose.
                                          balloon.inFlight = false;
                                          balloon.image->isVisible = false;
                                      }});
    }
}

void CastleCelebration::hideBalloons() {
    for (Balloon& balloon : balloons_) {
        balloon.inFlight = false;
        if (balloon.image) {
            balloon.image->cancelTransitions();
            balloon.image->isVisible = false;
        }
    }
}

// Returns true when a balloon was popped. One touch pops at most one, even where several overlap.
bool CastleCelebration::popBalloonAt(Vec2 point) {
    // The front balloon first: the last one added is drawn on top.
    for (std::size_t i = balloons_.size(); i-- > 0;) {
        Balloon& balloon = balloons_[i];
        if (!balloon.inFlight || !balloon.image || !balloon.image->contentBounds().contains(point))
            continue;
        engine::Image& image = *balloon.image;
        audio_.playSound(popSound);
        // Cleared at once, so a second touch during the 120 ms of growing does not pop it again.
        balloon.inFlight = false;
        // Stops the flight, so the balloon bursts where it was touched.
        image.cancelTransitions();
        const double grown = 1.5 * balloon.scale;
        image.scope().animate(image,
                              {.xScale = grown, .yScale = grown, .time = 120ms, .onComplete = [&image] {
                                   image.isVisible = false;
                               }});
        return true;
    }
    return false;
}

void CastleCelebration::showFireworks() {
    const int level = *game_.getLevel();
    // Levels past the end of the list use its last entry. The list needs at least one entry, since
    // size() - 1 wraps round on an empty one.
    const auto& positions = game_.settings().levelFireworkPositions[std::clamp<std::size_t>(
        level - 1, 0, game_.settings().levelFireworkPositions.size() - 1)];
    const int count = std::min(static_cast<int>(positions.size()), static_cast<int>(fireworks_.size()));
    // A copy to draw from, so each entry is used at most once per show; when it runs out, the
    // remaining positions get no firework.
    std::vector<engine::Color> colours = game_.settings().fireworkColors;
    for (int i = 0; i < count && !colours.empty(); ++i) {
        if (!fireworks_[i])
            continue;
        SpineView& firework = *fireworks_[i];
        const FireworkPosition& position = positions[i];
        const auto colour = colours.begin() + random_.between(0, static_cast<int>(colours.size()) - 1);
        firework.setFillColor(colour->r, colour->g, colour->b);
        colours.erase(colour);
        firework.xScale = position.faceLeft ? -1 : 1;
        // A firework that faces left is shifted 350 to the right and the others 350 to the left,
        // then moved by up to 50 either way so that shows differ.
        firework.moveTo({position.x * designScale + (position.faceLeft ? fireworkSide : -fireworkSide) +
                             random_.between(-50, 50),
                         game_.grid().baseLine + position.y * designScale + random_.between(-20, 20)});
        // With 5 fireworks the starts lie 600 ms apart, from 1500 to 3900 ms, and each shifts by
        // up to 150 ms either way.
        const engine::Duration at =
            fireworkSpread * i / count + fireworkStart + ms(random_.between(-150, 150));
        levelScope_.after(at, [this, &firework] {
            firework.animationState.setAnimationByName(0, "celebration");
            firework.isVisible = true;
            levelScope_.after(fireworkBang, [this] { audio_.playSound(fireworkSound); });
        });
    }
}

void CastleCelebration::hideFireworks() {
    for (const auto& firework : fireworks_)
        if (firework)
            firework->isVisible = false;
}

// Destroys the views and empties the list, so createFireworks must run again before the next show.
void CastleCelebration::destroyFireworks() {
    for (const auto& firework : fireworks_)
        if (firework)
            firework->destroy();
    fireworks_.clear();
}

} // namespace quillo::castle
