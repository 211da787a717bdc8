#include "engine/widgets/scroll_view.hpp"

#include "engine/display/stage.hpp"

namespace engine {
namespace {

constexpr double takeOverDistance = 24; // A tap on a button may wobble this far.
constexpr double wheelStep = 180;
constexpr double restingSpeed = 30;
constexpr Duration speedMemory = 40ms;
constexpr Duration coastingTime = 350ms; // In which the speed falls to 1/e.
constexpr Duration wheelTime = 160ms;

} // namespace

ScrollView::ScrollView(Stage& stage, Size size) : Container(stage, size), content_(add<Group>()) {
    anchor = {0, 0};
}

void ScrollView::scrollToPosition(double position, Duration time, Callback onComplete) {
    stop();
    glideGoal_ = limited(position);
    if (time <= 0ms)
        content_.y = glideGoal_;
    glide_ = scope().animate(
        content_,
        {.y = glideGoal_, .time = time, .easing = Easing::outQuad, .onComplete = std::move(onComplete)});
}

bool ScrollView::capturesTouch(const Touch& touch) {
    if (finger_)
        return false;
    // A touch on a moving page is meant to stop it, not to press what happens to pass by.
    const bool catches = touch.phase == TouchPhase::began && everyFrame_.active();
    const bool drags = touch.phase == TouchPhase::moved && contentBounds().contains(touch.start) &&
                       std::abs(touch.position.y - touch.start.y) > takeOverDistance;
    if (catches || drags)
        grab(touch);
    return catches || drags;
}

bool ScrollView::handleTouch(const Touch& touch) {
    if (touch.phase == TouchPhase::began && !finger_)
        grab(touch);
    if (finger_ != touch.id)
        return true;

    const double y = contentToLocal(touch.position).y;
    content_.y = limited(content_.y + y - fingerY_);
    fingerY_ = y;
    if (touch.isOver()) {
        finger_.reset();
        everyFrame_.cancel();
        if (touch.phase == TouchPhase::ended && std::abs(speed_) > restingSpeed)
            everyFrame_ =
                scope().on(stage().scheduler().enterFrame, [this](const Frame& frame) { coast(frame); });
    }
    return true;
}

bool ScrollView::handleWheel(const Wheel& wheel) {
    if (!finger_)
        scrollToPosition((glide_.active() ? glideGoal_ : content_.y) + wheel.notches * wheelStep, wheelTime);
    return true;
}

void ScrollView::collectHits(Vec2 point, const Transform& toContent, Hits& hits) {
    const std::size_t before = hits.size();
    Container::collectHits(point, toContent, hits);
    if (hits.size() == before)                     // The gaps between the page's objects scroll too.
        Node::collectHits(point, toContent, hits); // NOLINT(bugprone-parent-virtual-call)
}

void ScrollView::grab(const Touch& touch) {
    stop();
    finger_ = touch.id;
    fingerY_ = contentToLocal(touch.position).y;
    lastPosition_ = content_.y;
    stage().touches().setFocus(*this, touch.id);
    everyFrame_ =
        scope().on(stage().scheduler().enterFrame, [this](const Frame& frame) { measureSpeed(frame); });
}

// Measured by the frame and not by the touch, so that a finger which rests before it lifts throws nothing.
void ScrollView::measureSpeed(const Frame& frame) {
    stage().scheduler().requestTick(); // A finger that rests slows the page down.
    if (frame.step <= 0ms)
        return;
    const double latest = (content_.y - lastPosition_) / Seconds(frame.step).count();
    speed_ = std::lerp(latest, speed_, std::exp(-frame.step / speedMemory));
    lastPosition_ = content_.y;
}

void ScrollView::coast(const Frame& frame) {
    stage().scheduler().requestFrame();
    const double slower = speed_ * std::exp(-frame.step / coastingTime);
    const double position = content_.y + (speed_ - slower) * Seconds(coastingTime).count();
    content_.y = limited(position);
    speed_ = slower;
    if (content_.y != position || std::abs(speed_) < restingSpeed)
        stop();
}

void ScrollView::stop() {
    speed_ = 0;
    everyFrame_.cancel();
    glide_.cancel();
}

double ScrollView::limited(double position) const {
    return std::clamp(position, std::min(size.height - contentHeight(), 0.0), 0.0);
}

} // namespace engine
