/*
 * Shows an error message and runs the caller's callback once the popup has gone. Between showing
 * and hiding it also keeps the overlay named by the scene beneath out of sight. That overlay is
 * looked up afresh at each end, not remembered.
 */
#include "scenes/common/pop_error.hpp"

#include "application/app.hpp"
#include "application/scene_view.hpp"
#include "scenes/common/form_look.hpp"

namespace quillo {

using namespace engine;

view::View popErrorView() {
    using namespace view;
    return {Image{"fade"}, Image{"popup_medium_bg"},
            Text{.name = "txtHeader", .key = "header", .at = {1024, 450}, .lettering = formLook::heading},
            Text{.name = "txtErrorMessage",
                 .key = "errors",
                 .at = {1024, 690},
                 .box = {1100, 0},
                 .lettering = formLook::body},
            Button{.name = "btnContinue",
                   .image = "white_btn",
                   .pressed = "white_btn_pressed",
                   .at = {1024, 1010},
                   .label = formLook::label("continue", formLook::onWhite)}};
}

PopErrorController::PopErrorController(App& app) : SceneController(app) {
    // The constructor's parameter hides the member of the same name, and the lambda captures only
    // `this`, hence `this->app`.
    onRelease("btnContinue", [this] { this->app.appController.backAction({.removeOverlay = true}); });
}

void PopErrorController::postShow(const SceneEvent& event) {
    if (event.phase != Phase::will)
        return;
    const auto params = event.paramsAs<PopErrorParams>();
    if (!params.errorMsg.empty())
        object<Text>("txtErrorMessage").setText(params.errorMsg);
    // Assigned even when empty, so a callback from an earlier showing cannot run for this one.
    closeCallback_ = params.closeCallback;
    if (const Handle overlay = restoreOverlayOf(event)) {
        app.logger.print("zup", "restoreOverlay");
        overlay->isVisible = false;
    }
}

void PopErrorController::postHide(const SceneEvent& event) {
    if (event.phase != Phase::did)
        return;
    if (const Handle overlay = restoreOverlayOf(event)) {
        app.logger.print("zup", "restoreOverlay");
        // The node may be gone by the time the delay is over, so the handle is tested again.
        scope.after(restoreDelay, [overlay] {
            if (overlay)
                overlay->isVisible = true;
        });
    }
    // The member is emptied before the call, so the callback may show this popup again with a new
    // callback that is not wiped afterwards.
    if (const Callback callback = std::exchange(closeCallback_, {}))
        callback();
}

Handle<Node> PopErrorController::restoreOverlayOf(const SceneEvent& event) const {
    // Without a parent, or with one that is no SceneView, the handle is empty and both callers
    // skip the overlay.
    const auto* beneath = dynamic_cast<const SceneView*>(event.parent.get());
    return beneath ? beneath->restoreOverlay : Handle<Node>();
}

} // namespace quillo
