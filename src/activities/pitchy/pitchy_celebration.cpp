/*
 * Two pirate ships slide in from the sides and fire confetti, while fourteen fish appear at random
 * moments in the free places of a 4 by 4 grid. start() builds the ships first, because each fish
 * is later tested against the ships' destinations before it is shown. The delayed steps run in the
 * level's scope and find their ship or fish by its index in ships_ or fish_. clear() takes the
 * spines, groups and emitters down and empties both lists.
 */
#include "activities/pitchy/pitchy_celebration.hpp"

#include "activities/pitchy/pitchy.hpp"
#include "engine/display/screen.hpp"
#include "lib/audio/audio_manager.hpp"
#include "lib/skeleton/spine_manager.hpp"
#include "lib/utils/asset_folders.hpp"
#include "lib/utils/display_object_utils.hpp"
#include "lib/utils/logger.hpp"
#include "lib/utils/particle_designer.hpp"

namespace quillo::pitchy {

namespace {

using engine::Vec2;

constexpr engine::Size content = engine::Screen::content;
const std::string sounds = assets::soundDir + "pitchy/";
const std::string confettiShapes[] = {"circle", "note", "square", "squiggle"};
// Side of the square around a ship's destination that fish keep out of.
constexpr double shipBox = 350;
const engine::Size fishBox{300, 350};
// Caps the places drawn for one fish, so that a crowded level cannot keep placeFish() looping.
constexpr int fishTries = 50;

// Larger y sorts first. The comparison is strict, so two nodes at the same y count as equal, as a
// sort needs.
bool lowerInFront(const engine::Node& a, const engine::Node& b) {
    return a.y > b.y;
}

} // namespace

PitchyCelebration::PitchyCelebration(SpineManager& spines, AudioManager& audio, Logger& logger,
                                     const Pitchy& game, engine::Scope& levelScope, engine::Random& random,
                                     std::vector<engine::Color> colors)
    : spines_(spines),
      audio_(audio),
      logger_(logger),
      game_(game),
      levelScope_(levelScope),
      random_(random),
      colors_(std::move(colors)) {}

void PitchyCelebration::start(engine::Group& layer, engine::Group& emitterLayer) {
    layer_ = layer;
    emitterLayer_ = emitterLayer;
    createPirateShips();
    createFish();
}

void PitchyCelebration::clear() {
    for (CelebrationFish& fish : fish_) {
        // The timer's callback looks its fish up by index, so it has to be cancelled before fish_
        // is emptied.
        fish.timer.cancel();
        if (fish.spine)
            fish.spine->destroy();
        if (fish.spineGroup)
            fish.spineGroup->remove();
    }
    fish_.clear();
    for (PirateShip& ship : ships_) {
        if (ship.pirateSpine)
            ship.pirateSpine->destroy();
        for (const auto& emitter : ship.emitters)
            if (emitter) {
                // Emitters sit in the emitter layer, not in the ship's group, so removing the
                // group would not take them along.
                emitter->stop();
                emitter->remove();
            }
        if (ship.group)
            ship.group->remove();
    }
    ships_.clear();
}

// Places and mirrors the group, then loops the idle animation on track 1. The returned handle is
// empty when no skeleton view could be made, so callers test it.
engine::Handle<SpineView> PitchyCelebration::createPirateShip(engine::Group& group, double x, double y,
                                                              double xScale) {
    group.moveTo({x, y});
    group.xScale = xScale;
    auto view = spines_.createSpineView(group, "pitchy_pirate01");
    if (view)
        view->animationState.setAnimationByName(1, "boat_idle", true);
    return view;
}

std::vector<engine::Handle<SpineView>> PitchyCelebration::createPirateShips() {
    ships_.clear();
    std::vector<engine::Handle<SpineView>> views;
    // Collects the heights at which a ship on the given side would not cover an island. The list
    // is never empty, which the random pick below relies on.
    const auto heights = [&](bool left) {
        std::vector<double> free;
        std::vector<double> all;
        // Tries 56 heights, from 35 to 90 percent of the content height. If all are blocked, the
        // fallback is entry 56 / 2 = 28, the height at 63 percent.
        for (int percent = 35; percent <= 90; ++percent) {
            const double h = percent * content.height / 100;
            all.push_back(h);
            const bool blocked = std::ranges::any_of(game_.sockets(), [&](const auto& island) {
                if (!island)
                    return false;
                const engine::Bounds bounds = island->contentBounds();
                // Only islands reaching within 400 units of the ship's side matter: a left ship
                // stops at x 200, and its 350 wide box ends at 375. The test below adds 100 units
                // above and below, so an island from y 500 to 700 blocks heights 400 to 800.
                const bool near = left ? bounds.xMin <= 400 : bounds.xMax >= content.width - 400;
                return near && h >= bounds.yMin - 100 && h <= bounds.yMax + 100;
            });
            if (!blocked)
                free.push_back(h);
        }
        // With no height free, the one farthest from the islands' rows.
        return free.empty() ? std::vector<double>{all[all.size() / 2]} : free;
    };
    for (const bool left : {true, false}) {
        const auto choices = heights(left);
        const double y = random_.pick(choices);
        auto& group = layer_->add<engine::Group>();
        // This reference holds only until the next emplace_back, which may move the ships. The
        // callbacks below therefore capture the index instead.
        PirateShip& ship = ships_.emplace_back();
        ship.group = group;
        // Stored before the ship sets off, so that fish appearing during the slide already avoid
        // the place where it will stop.
        ship.destination = {left ? 200.0 : content.width - 200, y};
        // Starts 300 units outside the content. The left ship is mirrored with -1, so that both
        // point inwards.
        ship.pirateSpine = createPirateShip(group, left ? -300.0 : content.width + 300, y, left ? -1 : 1);
        views.push_back(ship.pirateSpine);
        const std::size_t index = ships_.size() - 1;
        levelScope_.animate(group, {.x = ship.destination.x,
                                    .time = 1000ms,
                                    .easing = engine::Easing::outSine,
                                    .onComplete = [this, index, left] {
                                        PirateShip& arrived = ships_[index];
                                        if (arrived.pirateSpine) {
                                            auto& state = arrived.pirateSpine->animationState;
                                            // Fires once, then the queued idle loop takes over the
                                            // same track.
                                            state.setAnimationByName(1, "shoot_anm");
                                            state.addAnimationByName(1, "boat_idle", true);
                                        }
                                        // The confetti and the sound come 300 ms into the shooting
                                        // animation, 1300 ms after launch.
                                        levelScope_.after(300ms, [this, index, left] {
                                            PirateShip& firing = ships_[index];
                                            if (!firing.group)
                                                return;
                                            // Given in the ship's own coordinates, so the
                                            // mirroring applies: on the left ship -175 lands to
                                            // the right of its centre.
                                            const Vec2 muzzle = firing.group->localToContent({-175, -50});
                                            for (const std::string& shape : confettiShapes) {
                                                auto emitter = newEmitter(*emitterLayer_, logger_,
                                                                          "confetti/" + shape + ".json");
                                                // A shape whose emitter could not be made is left
                                                // out; the others still fly.
                                                if (!emitter)
                                                    continue;
                                                emitter->moveTo(emitterLayer_->contentToLocal(muzzle));
                                                emitter->xScale = left ? 1.5 : -1.5;
                                                emitter->yScale = -1.5;
                                                emitter->start();
                                                // Kept so that clear() can stop and remove it.
                                                firing.emitters.push_back(emitter);
                                            }
                                            audio_.playSound(sounds + "canon.wav");
                                        });
                                    }});
    }
    return views;
}

void PitchyCelebration::createFish() {
    fish_.clear();
    for (int row = 1; row <= 4; ++row)
        for (int column = 1; column <= 4; ++column) {
            if (row == 2 && (column == 1 || column == 4))
                continue;
            auto& group = layer_->add<engine::Group>();
            // Stays hidden until placeFish() finds it a free place.
            group.isVisible = false;
            if (random_.between(0, 1))
                group.xScale = -1;
            CelebrationFish& fish = fish_.emplace_back();
            fish.spineGroup = group;
            fish.spine = spines_.createSpineView(group, "pitchy_fishCelebrate", 0.3);
            if (fish.spine)
                fish.spine->animationState.setAnimationByName(1, "idle_anm", true);
        }
    // Walks the cells in the order in which the fish were made and with the same two gaps, so the
    // two skip tests must stay alike. Cell 4 (row 2, column 1) is skipped, so cell 5 takes fish 4.
    for (std::size_t i = 0, cell = 0; cell < 16; ++cell) {
        const int row = static_cast<int>(cell) / 4 + 1;
        const int column = static_cast<int>(cell) % 4 + 1;
        if (row == 2 && (column == 1 || column == 4))
            continue;
        const std::size_t index = i++;
        // Each fish waits its own 1 to 2000 ms, so they do not all appear together.
        fish_[index].timer =
            levelScope_.after(engine::Duration(random_.between(1, 2000)),
                              [this, index, row, column] { placeFish(fish_[index], row, column); });
    }
    // No fish is placed yet, so the ships come out in front.
    sortGroup(*layer_, lowerInFront);
}

void PitchyCelebration::placeFish(CelebrationFish& fish, int row, int column) {
    if (!fish.spineGroup)
        return;
    const double cellWidth = content.width / 4;
    const double cellHeight = content.height / 4;
    // Draws a point up to 200 units either side of the cell's centre and 0 to 200 units below it,
    // since the shift of 100 is added to a spread of 100.
    const auto draw = [&] {
        return Vec2{(column - 0.5) * cellWidth + random_.between(-200, 200),
                    (row - 0.5) * cellHeight + 100 + random_.between(-100, 100)};
    };
    // A place is taken when the fish's box meets an island or a ship's stopping place. Other fish
    // are not tested, so two may overlap.
    const auto blocked = [&](Vec2 at) {
        if (game_.checkSocketCollision(at, fishBox))
            return true;
        const engine::Bounds box = engine::Bounds::around(at, fishBox);
        return std::ranges::any_of(ships_, [&](const PirateShip& ship) {
            return engine::Bounds::around(ship.destination, {shipBox, shipBox}).intersects(box);
        });
    };
    Vec2 at = draw();
    int attempts = 0;
    while (blocked(at)) {
        // The fiftieth blocked place ends the search.
        if (++attempts >= fishTries)
            return; // No free place: the fish is not shown.
        at = draw();
    }
    logger_.print("zup", "attempts ended up", attempts);
    fish.spineGroup->moveTo(at);
    fish.spineGroup->isVisible = true;
    const engine::Color colour = random_.pick(colors_);
    // The colour is captured by value, because the local is gone when the scheduler runs this.
    levelScope_.after(0ms, [&fish, colour] {
        if (fish.spine)
            fish.spine->setFillColor(colour.r, colour.g, colour.b);
    });
    if (fish.spine)
        fish.spine->animationState.setAnimationByName(1, "loop_anm", true);
}

} // namespace quillo::pitchy
