#include "scenes/common/pop_activity_transition.hpp"

#include "application/app.hpp"

namespace quillo {

using namespace engine;
using Fade = PopActivityTransitionParams::Fade;

view::View popActivityTransitionView() {
    return {view::Rect{.name = "background", .fill = colors::white, .alpha = 0}};
}

void PopActivityTransitionController::postShow(const SceneEvent& event) {
    if (event.phase == Phase::did)
        return begin();

    waiting_ = event.paramsAs<PopActivityTransitionParams>();
    if (waiting_->transition && waiting_->transition->fade == Fade::fadeOut)
        object("background").alpha = 1; // Already now, or the new scene would flash for a frame.
}

void PopActivityTransitionController::postHide(const SceneEvent&) {
    begin();
}

void PopActivityTransitionController::begin() {
    const auto params = std::exchange(waiting_, {});
    if (!params)
        return;

    const Handle background = object("background");
    if (const auto& transition = params->transition) {
        const double to = transition->fade == Fade::fadeIn ? 1 : 0;
        return fade(background, 1 - to, to, transition->onComplete);
    }
    fade(background, 0, 1, [this, background, switchCallback = params->switchCallback] {
        // The fade back starts on the next frame, the first whose clock has seen the time the switch took.
        // Set going first, so that a switch which throws does not leave the screen white.
        scope.after(0ms, [this, background] {
            fade(background, 1, 0, [this, background] {
                if (background)
                    app.appController.backAction({.removeOverlay = true});
            });
        });
        if (switchCallback)
            switchCallback();
    });
}

void PopActivityTransitionController::fade(const Handle<Node>& background, double from, double to,
                                           Callback then) {
    if (background) {
        background->cancelTransitions();
        background->alpha = from;
        scope.animate(*background, {.alpha = to, .time = transitionTime});
    }
    scope.after(transitionTime, [background, to, then = std::move(then)] {
        if (background)
            background->alpha = to;
        if (then)
            then();
    });
}

} // namespace quillo
