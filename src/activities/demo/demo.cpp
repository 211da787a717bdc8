/*
 * Shows a hint hand on a schedule: Demo owns the timers, and each showing calls DemoView, which
 * first stops the one before and then plays a tap or a scribble. The whole group's alpha does the
 * fading, while the skeleton and the still picture take turns being visible below it. Stopping
 * cancels both the schedule and the running showing.
 */
#include "activities/demo/demo.hpp"

#include "engine/display/stage.hpp"
#include "lib/skeleton/spine_manager.hpp"
#include "lib/utils/asset_folders.hpp"

namespace quillo {

namespace {

constexpr int track = 1;
const std::string handImage = assets::imgDir + "hand.png";
const std::string rig = "pitchy_tutorial";

} // namespace

DemoView::DemoView(engine::Stage& stage, SpineManager& spines, const std::string& skin)
    : Group(stage), staticHand(add<engine::Image>(handImage)), showing_(stage.scheduler()) {
    alpha = 0;
    staticHand.setScale(0.85);
    staticHand.anchor.y = 0.1;
    staticHand.tint = {1, 0.8, 0.8};
    staticHand.alpha = 0;
    spineView = spines.createSpineView(*this, rig);
    if (spineView) {
        spineView->alpha = 0;
        spineView->skeleton.setSkin(skin);
    }
}

void DemoView::fade(double to, engine::Duration delay) {
    showing_.animate(*this, {.alpha = to, .time = fadeTime, .delay = delay});
}

// A duration of 2000ms fades in until 300ms, taps at 800ms and fades out from 1700ms. Below 1100ms
// the fade-out would begin before the tap.
void DemoView::tap(engine::Duration duration, engine::Vec2 at) {
    stop();
    enableAnimation(true);
    moveTo(at);
    staticHand.isVisible = false;
    // Stopping left the skeleton transparent, so its own alpha must be restored; the group's fade
    // alone would not show it.
    if (spineView) {
        spineView->isVisible = true;
        spineView->alpha = 1;
        spineView->animationState.setAnimationByName(track, "idle_anm");
    }
    fade(1, 0ms);
    showing_.after(fadeTime + 500ms, [this] {
        if (!spineView)
            return;
        spineView->animationState.setAnimationByName(track, "tap_anm");
        spineView->animationState.addAnimationByName(track, "idle_anm");
    });
    fade(0, duration - fadeTime);
}

void DemoView::scribble(engine::Duration duration, engine::Vec2 at) {
    stop();
    moveTo(at);
    if (spineView)
        spineView->isVisible = false;
    staticHand.isVisible = true;
    staticHand.alpha = 1;
    staticHand.moveTo({-100, 140});
    staticHand.rotation = -20;
    staticHand.anchor.y = 1;
    fade(1, 0ms);

    // The strokes share what the two fades leave: 2100ms gives 500ms each, starting at 300, 800
    // and 1300ms, with the fade-out at 1800ms. A duration of 600ms or less leaves no time for
    // them.
    const engine::Duration stroke = (duration - 2 * fadeTime) / 3;
    struct Stroke {
        double x, y, rotation;
    };
    constexpr double reach = 210;
    // From (-100, 140) the hand zigzags down through y 209.3 and 280.7 to 350, tilting towards the
    // side it moves to.
    const Stroke strokes[] = {
        {100, 140 + reach * 0.33, 20}, {-100, 140 + reach * 0.67, -20}, {100, 140 + reach, 20}};
    engine::Duration start = fadeTime;
    for (const Stroke& to : strokes) {
        showing_.animate(staticHand, {.x = to.x,
                                      .y = to.y,
                                      .rotation = to.rotation,
                                      .time = stroke,
                                      .delay = start,
                                      .easing = engine::Easing::inOutQuad});
        start += stroke;
    }
    fade(0, start);
}

// Also runs at the start of each showing, so it must clear moves on the group and on the still
// hand as well as pending steps.
void DemoView::stop() {
    showing_.cancelAll();
    cancelTransitions();
    staticHand.cancelTransitions();
    enableAnimation(false);
    alpha = 0;
    staticHand.alpha = 0;
    if (spineView)
        spineView->alpha = 0;
}

void DemoView::setColor(double r, double g, double b) {
    staticHand.tint = {r, g, b};
    if (spineView)
        spineView->setFillColor(r, g, b);
}

void DemoView::enableAnimation(bool enabled) {
    if (spineView)
        spineView->enableAnimation(enabled);
}

void DemoView::destroy() {
    if (spineView)
        spineView->destroy();
    remove();
}

Demo::Demo(SpineManager& spines, engine::Group& parent, const std::string& skin)
    : scope_(parent.stage().scheduler()) {
    view = parent.add<DemoView>(spines, skin.empty() ? "yellow" : skin);
}

// A delay of 3000ms, a duration of 2000ms and an interval of 5000ms put the first showing at
// 3000ms and set a repeat period of 10000ms. Stopping first keeps two schedules from running side
// by side.
void Demo::start(engine::Duration delay, engine::Duration duration, engine::Duration interval,
                 std::function<void()> show) {
    stop();
    // Takes a copy of the function, because the repeat timer below moves it away.
    delayTimer = scope_.after(delay, show);
    repeatTimer = scope_.every(delay + duration + interval, std::move(show));
}

void Demo::startTapping(engine::Duration delay, engine::Duration duration, engine::Duration interval,
                        engine::Vec2 at) {
    start(delay, duration, interval, [this, duration, at] {
        if (view)
            view->tap(duration, at);
    });
}

void Demo::startScribbling(engine::Duration delay, engine::Duration duration, engine::Duration interval,
                           engine::Vec2 at) {
    start(delay, duration, interval, [this, duration, at] {
        if (view)
            view->scribble(duration, at);
    });
}

void Demo::stop() {
    delayTimer.cancel();
    repeatTimer.cancel();
    if (view)
        view->stop();
}

void Demo::setColor(double r, double g, double b) {
    if (view)
        view->setColor(r, g, b);
}

// Timers go before the view, and the emptied handle lets the destructor call this again without a
// view to destroy.
void Demo::destroy() {
    stop();
    scope_.cancelAll();
    if (view)
        view->destroy();
    view = {};
}

} // namespace quillo
