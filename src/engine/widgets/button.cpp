/*
 * Turns touches into a pressed look and a released signal: the first finger to land takes the
 * focus, the look follows whether it is inside, and other fingers are claimed but ignored.
 */
#include "engine/widgets/button.hpp"

#include "engine/display/stage.hpp"

namespace engine {

Button::Button(Stage& stage, const ButtonLook& look)
    : Group(stage),
      default_(add<Image>(look.defaultFile, look.size)),
      over_(add<Image>(look.overFile, look.size)) {
    showPressed(false);
}

bool Button::handleTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::began && !finger_) {
        finger_ = touch.id;
        stage().touches().setFocus(*this, touch.id);
    }
    if (finger_ != touch.id)
        return true;

    const bool inside = default_.contentBounds().contains(touch.position);
    showPressed(inside && !touch.isOver());
    if (touch.isOver())
        finger_.reset();
    // A cancelled touch, or one lifted outside, ends the press without the signal.
    if (inside && touch.phase == TouchPhase::ended)
        released.emit(touch);
    return true;
}

void Button::showPressed(bool pressed) {
    default_.isVisible = !pressed;
    over_.isVisible = pressed;
}

} // namespace engine
