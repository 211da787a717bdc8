#include "activities/castle/castle.hpp"
#include "application/app.hpp"
#include "lib/utils/asset_folders.hpp"

#include <algorithm>
#include <numeric>

namespace quillo::castle {

namespace {

using engine::Vec2;

const std::string sounds = assets::soundDir + "castle/";
const std::string celebrationSound = sounds + "celebration.mp3";
const std::string popSound = sounds + "balloonPop.wav";
const std::string fireworkSound = sounds + "fireworkExplode_stolen.wav";
constexpr engine::Duration zoomTime = 3000ms;
constexpr double heraldStand = 24;
constexpr double heraldRise = 100;
constexpr double danceRise = 150;
constexpr double fireworkSide = 350;
constexpr engine::Duration fireworkSpread = 3000ms;
constexpr engine::Duration fireworkStart = 1500ms;
constexpr engine::Duration fireworkBang = 1000ms;
engine::Duration ms(int milliseconds) {
    return engine::Duration(milliseconds);
}

} // namespace

void Castle::zoomOut() {
    struct Zoom {
        double y, scale;
    };
    const int rows = layout_ ? layout_->rows() : 0;
    const Zoom zoom = rows <= 5   ? Zoom{-50, 0.9}
                      : rows == 6 ? Zoom{120, 0.75}
                      : rows == 7 ? Zoom{200, 0.7}
                                  : Zoom{300, 0.65};
    world_->cancelTransitions();
    world_->scope().animate(*world_, {.y = zoom.y,
                                      .xScale = zoom.scale,
                                      .yScale = zoom.scale,
                                      .time = zoomTime,
                                      .easing = engine::Easing::outQuad});
}

void Castle::startCelebration() {
    zoomOut();
    app_.audioManager.stopMusic();
    app_.audioManager.playSound(celebrationSound);
    for (int i = 0; i < static_cast<int>(placed_.size()); ++i)
        if (placed_[i].hasOpening)
            showHerald(i);
    danceOnTheCastle();
    showBalloons(balloonCount);
    showFireworks();
}

void Castle::danceOnTheCastle() {
    std::vector<const PlacedBlock*> places;
    for (const PlacedBlock& block : placed_)
        if (block.info.row > 1 && !block.noCelebration && !block.hasOpening)
            places.push_back(&block);
    for (const auto& crab : crabs_)
        crab->cancelSinkTimer();
    for (const auto& crab : crabs_) {
        if (places.empty())
            break;
        const auto at = places.begin() + random_.between(0, static_cast<int>(places.size()) - 1);
        const PlacedBlock& block = **at;
        places.erase(at);
        crabLayer(block.info.row).insert(*crab->view);
        const Vec2 to{block.x, block.bottom - crabStandHeight};
        crab->celebrate({to.x, to.y + danceRise}, to, settings_.celebrationTransitionTime,
                        block.info.row * settings_.celebrationRowDelay);
    }
}

void Castle::showHerald(int placedIndex) {
    const auto free = std::ranges::find_if(heralds_, [](const Herald& herald) { return !herald.inUse; });
    if (free == heralds_.end() || !free->view)
        return;
    const PlacedBlock& block = placed_[placedIndex];
    SpineView& herald = *free->view;
    free->inUse = true;
    const double rest = block.bottom - heraldStand;
    herald.cancelTransitions();
    herald.xScale = block.x < 0 ? -1 : 1;
    herald.moveTo({block.x, rest + heraldRise});
    crabLayer(block.info.row).insert(herald);
    herald.animationState.setAnimationByName(0, "celebration", true);
    herald.isVisible = false;
    levelScope_.after(block.info.row * settings_.celebrationRowDelay, [this, &herald, rest] {
        herald.isVisible = true;
        levelScope_.animate(herald, {.y = rest, .time = settings_.celebrationTransitionTime});
    });
}

void Castle::hideHeralds() {
    for (Herald& herald : heralds_) {
        herald.inUse = false;
        if (herald.view) {
            herald.view->cancelTransitions();
            herald.view->isVisible = false;
        }
    }
}

void Castle::destroyHeralds() {
    for (const Herald& herald : heralds_)
        if (herald.view)
            herald.view->destroy();
    heralds_.clear();
}

void Castle::showBalloons(int count) {
    std::vector<int> bag;
    std::vector<Balloon*> waiting;
    for (Balloon& balloon : balloons_)
        if (!balloon.inFlight && balloon.image)
            waiting.push_back(&balloon);
    for (int i = 0; i < count && !waiting.empty(); ++i) {
        if (bag.empty()) {
            bag.resize(grid_.columns);
            std::iota(bag.begin(), bag.end(), 1);
        }
        const auto column = bag.begin() + random_.between(0, static_cast<int>(bag.size()) - 1);
        const double x = grid_.columnX(*column);
        bag.erase(column);
        const auto chosen = waiting.begin() + random_.between(0, static_cast<int>(waiting.size()) - 1);
        Balloon& balloon = **chosen;
        waiting.erase(chosen);

        engine::Image& image = *balloon.image;
        image.cancelTransitions();
        image.setScale(balloon.scale);
        image.moveTo({x, getCastleHeight(x) + image.size.height * balloon.scale / 2});
        image.isVisible = true;
        balloon.inFlight = true;
        image.scope().animate(image, {.x = x + random_.between(-700, 700),
                                      .y = image.y - 3000,
                                      .time = ms(random_.between(12000, 24000)),
                                      .onComplete = [&balloon] {
                                          balloon.inFlight = false;
                                          balloon.image->isVisible = false;
                                      }});
    }
}

void Castle::hideBalloons() {
    for (Balloon& balloon : balloons_) {
        balloon.inFlight = false;
        if (balloon.image) {
            balloon.image->cancelTransitions();
            balloon.image->isVisible = false;
        }
    }
}

bool Castle::popBalloonAt(Vec2 point) {
    // The front balloon first: the last one added is drawn on top.
    for (std::size_t i = balloons_.size(); i-- > 0;) {
        Balloon& balloon = balloons_[i];
        if (!balloon.inFlight || !balloon.image || !balloon.image->contentBounds().contains(point))
            continue;
        engine::Image& image = *balloon.image;
        app_.audioManager.playSound(popSound);
        balloon.inFlight = false;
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

void Castle::showFireworks() {
    const int level = *getLevel();
    const auto& positions = settings_.levelFireworkPositions[std::clamp<std::size_t>(
        level - 1, 0, settings_.levelFireworkPositions.size() - 1)];
    const int count = std::min(static_cast<int>(positions.size()), static_cast<int>(fireworks_.size()));
    std::vector<engine::Color> colours = settings_.fireworkColors;
    for (int i = 0; i < count && !colours.empty(); ++i) {
        if (!fireworks_[i])
            continue;
        SpineView& firework = *fireworks_[i];
        const FireworkPosition& position = positions[i];
        const auto colour = colours.begin() + random_.between(0, static_cast<int>(colours.size()) - 1);
        firework.setFillColor(colour->r, colour->g, colour->b);
        colours.erase(colour);
        firework.xScale = position.faceLeft ? -1 : 1;
        firework.moveTo({position.x * designScale + (position.faceLeft ? fireworkSide : -fireworkSide) +
                             random_.between(-50, 50),
                         grid_.baseLine + position.y * designScale + random_.between(-20, 20)});
        const engine::Duration at =
            fireworkSpread * i / count + fireworkStart + ms(random_.between(-150, 150));
        levelScope_.after(at, [this, &firework] {
            firework.animationState.setAnimationByName(0, "celebration");
            firework.isVisible = true;
            levelScope_.after(fireworkBang, [this] { app_.audioManager.playSound(fireworkSound); });
        });
    }
}

void Castle::hideFireworks() {
    for (const auto& firework : fireworks_)
        if (firework)
            firework->isVisible = false;
}

void Castle::destroyFireworks() {
    for (const auto& firework : fireworks_)
        if (firework)
            firework->destroy();
    fireworks_.clear();
}

} // namespace quillo::castle
