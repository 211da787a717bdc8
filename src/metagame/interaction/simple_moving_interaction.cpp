/*
 * Drifts a picture across a layer made of two halves and bobs it when tapped. `startMoving` begins
 * a cycle in which `moveAcrossLayer` animates x to the end of the current half, and `nextLayer`
 * puts the picture into the other half and sets off again. The bob animates only y and has its own
 * `state`, so the two run side by side.
 */
#include "metagame/interaction/simple_moving_interaction.hpp"

#include "application/app.hpp"
#include "lib/utils/display_object_utils.hpp"

#include <cmath>

namespace quillo::metagame {

SimpleMovingInteraction::SimpleMovingInteraction(const InteractionContext& context, engine::Group& parent,
                                                 const InteractionRecord& record)
    : Interaction(context),
      speed(record.speed),
      sounds(record.sounds),
      state(record.initialState == "tapped" ? State::tapped : State::idle),
      scope_(context.app.engine.scheduler) {
    auto& image = parent.add<engine::Image>(record.path);
    image.anchor = {0, 1}; // The hub places the bottom-left corner.
    image_ = image;
    view = image;
    scope_.on(image.touch, [this](const engine::Touch& touch) { onTouch(touch); });
}

void SimpleMovingInteraction::startMoving(WorldLayer& worldLayer, double halfWidth) {
    layer = &worldLayer;
    layerHalfWidth = halfWidth;
    moveAcrossLayer();
}

bool SimpleMovingInteraction::inHalfA() const {
    // `layer` is dereferenced unchecked, so this may be called only once `startMoving` has set it.
    return image_ && image_->parent() == layer->halfA.sortedGroup.get();
}

double SimpleMovingInteraction::width() const {
    return image_ ? image_->size.width * std::abs(image_->xScale) : 0;
}

void SimpleMovingInteraction::moveAcrossLayer() {
    // A zero speed would also divide by zero in the time below.
    if (!image_ || !layer || speed == 0)
        return;
    const bool rightwards = speed >= 0;
    // The picture stays wholly inside A and crosses the edges in B. With a half of 1000 and a
    // picture 200 wide going right, it runs to 800 in A, then from -200 to 1000 in B, and starts
    // again at 0 in A.
    const double target =
        inHalfA() ? (rightwards ? layerHalfWidth - width() : 0) : (rightwards ? layerHalfWidth : -width());
    // Reckoned from the distance left, so a first leg from any starting x keeps the same speed:
    // 600 units at 60 a second take 10 s.
    const engine::Seconds time{std::abs(target - image_->x) / std::abs(speed)};
    scope_.animate(*image_, {.x = target, .time = time, .onComplete = [this] { nextLayer(); }});
}

void SimpleMovingInteraction::nextLayer() {
    // Read before the insertion, which changes the parent that this test looks at.
    const bool fromA = inHalfA();
    engine::Group* next = (fromA ? layer->halfB : layer->halfA).sortedGroup.get();
    if (!next || !image_)
        return; // The hub's display is gone, and so is the drift.
    next->insert(*image_);
    sortGroup(*next, [](const engine::Node& a, const engine::Node& b) { return a.y > b.y; });
    const bool rightwards = speed >= 0;
    if (fromA)
        image_->x = rightwards ? -width() : layerHalfWidth;
    else
        image_->x = rightwards ? 0 : layerHalfWidth - width();
    moveAcrossLayer();
}

void SimpleMovingInteraction::onTouch(const engine::Touch& touch) {
    // No tap-versus-drag test: a swipe that ends on a boat taps it.
    if (!isTap(touch, false) || state != State::idle)
        return;
    startTappedState();
    openActivity();
}

void SimpleMovingInteraction::startTappedState() {
    state = State::tapped;
    if (!sounds.tap.empty())
        context.app.audioManager.playSound(sounds.tap, 1);
    startAnim();
}

void SimpleMovingInteraction::startAnim() {
    // Taps count only in idle, so the resting height is never read in the middle of a bob, which
    // would make the picture settle at a shifted height.
    originY = image_->y;
    bob(0);
}

void SimpleMovingInteraction::bob(int leg) {
    // Two legs make one bob: with a `bobCount` of 2, legs 0 and 2 go out to `bobDepth`, 1 and 3
    // come back, and leg 4 only restores idle, with the picture at `originY` again.
    if (leg == 2 * bobCount) {
        state = State::idle;
        return;
    }
    bobTarget_ = leg % 2 == 0 ? originY + bobDepth : originY;
    // Only y: the drift moves x alongside.
    scope_.animate(*image_, {.y = bobTarget_,
                             .time = bobLegTime,
                             .easing = engine::Easing::inOutQuad,
                             .onComplete = [this, leg] { bob(leg + 1); }});
}

} // namespace quillo::metagame
