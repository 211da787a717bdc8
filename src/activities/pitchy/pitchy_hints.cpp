#include "activities/pitchy/pitchy.hpp"
#include "application/app.hpp"
#include "lib/utils/math_utils.hpp"

#include <cmath>

namespace quillo::pitchy {

namespace {

using engine::Vec2;

constexpr engine::Duration handStroke = 2500ms;
constexpr engine::Duration handFade = 500ms;
constexpr engine::Duration handRepeat = 3500ms;

} // namespace

void Pitchy::startDemo() {
    if (layout_ && layout_->showSpotlight && !layout_->spotlightIndices.empty()) {
        spotlightStep_ = 0;
        const int index = layout_->spotlightIndices.front();
        if (index >= 1 && index <= static_cast<int>(characters_.size()))
            showSpotlight(*characters_[index - 1]);
        return;
    }
    handDelayTimer_ = levelScope_.after(engine::Duration(handDelay_), [this] { startHand(); });
}

void Pitchy::startHand() {
    handDelayTimer_.cancel();
    if (!handCharacter_ || !handSocket_)
        return;
    handEnabled_ = true;
    showHand(*handCharacter_, *handSocket_);
}

engine::Image* Pitchy::ghostOf(const Singer& character) const {
    const auto found = ghosts_.find(character.skin);
    return found == ghosts_.end() ? nullptr : found->second.get();
}

void Pitchy::showHand(Singer& character, Island& island) {
    handRepeatTimer_.cancel();
    if (!handEnabled_ || character.paired || !character.view)
        return;
    handRepeatTimer_ = levelScope_.after(
        handRepeat, [this, again = engine::Handle<Singer>(character), to = engine::Handle<Island>(island)] {
            if (again && to)
                showHand(*again, *to);
        });
    if (!held_.empty() || island.character.get() == &character)
        return;
    const Vec2 from = character.view->position();
    const Vec2 to{island.x, island.y + island.perchOffset};
    engine::Image& hand = *handImage_;
    hand.cancelTransitions();
    hand.moveTo(from);
    hand.rotation = -5;
    hand.alpha = 0;
    hand.isVisible = true;
    levelScope_.animate(hand, {.alpha = 1, .time = handFade});
    levelScope_.animate(hand, {.x = to.x,
                               .y = to.y,
                               .rotation = 5,
                               .time = handStroke,
                               .delay = handFade,
                               .easing = engine::Easing::inOutQuad});
    levelScope_.animate(hand, {.alpha = 0, .time = handFade, .delay = handFade + handStroke});
    if (engine::Image* ghost = ghostOf(character)) {
        ghost->cancelTransitions();
        ghost->moveTo(from);
        ghost->xScale = character.view->xScale * 1.85;
        ghost->yScale = std::abs(ghost->xScale);
        ghost->alpha = 0;
        ghost->isVisible = true;
        levelScope_.animate(*ghost, {.alpha = 0.5, .time = handFade, .delay = 200ms});
        levelScope_.animate(*ghost, {.x = to.x,
                                     .y = to.y,
                                     .time = handStroke,
                                     .delay = handFade,
                                     .easing = engine::Easing::inOutQuad});
        levelScope_.animate(*ghost, {.alpha = 0, .time = handFade, .delay = handFade + handStroke});
    }
}

void Pitchy::hideHand() {
    std::vector<engine::Image*> shown{handImage_.get()};
    for (const auto& [skin, ghost] : ghosts_)
        shown.push_back(ghost.get());
    for (engine::Image* image : shown) {
        if (!image)
            continue;
        image->cancelTransitions();
        levelScope_.animate(*image, {.alpha = 0, .time = 200ms});
    }
}

void Pitchy::cancelDemo() {
    handEnabled_ = false;
    std::vector<engine::Image*> shown{handImage_.get()};
    for (const auto& [skin, ghost] : ghosts_)
        shown.push_back(ghost.get());
    for (engine::Image* image : shown) {
        if (!image)
            continue;
        image->cancelTransitions();
        image->alpha = 0;
        image->isVisible = false;
    }
    handRepeatTimer_.cancel();
}

Vec2 Pitchy::spotlightPoint(const Singer& character) const {
    const Vec2 at = character.view->position();
    const double side = character.view->xScale > 0 ? 1 : -1;
    return {at.x + 30 * side, at.y - 30};
}

void Pitchy::showSpotlight(Singer& character) {
    spotlightActive_ = true;
    character.inSpotlight = true;
    spotlight_->cancelTransitions();
    spotlight_->moveTo(spotlightPoint(character));
    spotlight_->isVisible = true;
    levelScope_.animate(*spotlight_, {.alpha = 0.6, .time = 500ms, .delay = 750ms});
    const Vec2 at = character.view->position();
    demo_->startTapping(3000ms, 2000ms, 5000ms, {at.x + 50, at.y + 150});
}

void Pitchy::moveSpotlight(Singer& character) {
    setLevelRunning(false);
    character.inSpotlight = true;
    const Vec2 to = spotlightPoint(character);
    const engine::Duration time{getDistanceBetween(spotlight_->position(), to)};
    spotlight_->cancelTransitions();
    levelScope_.animate(*spotlight_, {.x = to.x,
                                      .y = to.y,
                                      .alpha = 0.6,
                                      .time = time,
                                      .easing = engine::Easing::inOutSine,
                                      .onComplete = [this] { setLevelRunning(true); }});
    const Vec2 at = character.view->position();
    demo_->startTapping(3000ms, 2000ms, 5000ms, {at.x + 50, at.y + 150});
}

void Pitchy::continueSpotlight() {
    spotlightTimer_.cancel();
    if (!spotlightActive_ || !layout_)
        return;
    const auto& indices = layout_->spotlightIndices;
    if (spotlightStep_ + 1 >= indices.size()) {
        hideSpotlight(false);
        levelScope_.after(engine::Duration(handDelay_), [this] { startHand(); });
        return;
    }
    ++spotlightStep_;
    const int index = indices[spotlightStep_];
    if (index >= 1 && index <= static_cast<int>(characters_.size()))
        moveSpotlight(*characters_[index - 1]);
}

void Pitchy::hideSpotlight(bool atOnce) {
    spotlightActive_ = false;
    if (spotlight_) {
        spotlight_->cancelTransitions();
        if (atOnce) {
            spotlight_->alpha = 0;
            spotlight_->isVisible = false;
        } else {
            levelScope_.animate(*spotlight_, {.alpha = 0, .time = 500ms});
        }
    }
    if (demo_)
        demo_->stop();
}

} // namespace quillo::pitchy
