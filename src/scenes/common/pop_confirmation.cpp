/*
 * Shows a question with two buttons and runs the callback that belongs to the one pressed. The
 * callbacks arrive with the scene's parameters and wait in the controller until a button is
 * released. Both buttons leave through `close`, which takes the popup down before the callback
 * runs.
 */
#include "scenes/common/pop_confirmation.hpp"

#include "application/app.hpp"
#include "application/scene_names.hpp"
#include "scenes/common/form_look.hpp"

namespace quillo {

using namespace engine;

// Both buttons stand 280 from the centre line at 1024: cancel at 744, confirm at 1304.
view::View popConfirmationView() {
    using namespace view;
    return {Image{"fade"},
            Image{"popup_medium_bg"},
            Text{.name = "txtHeader", .key = "header", .at = {1024, 450}, .lettering = formLook::heading},
            Text{.name = "txtMessage",
                 .key = "message",
                 .at = {1024, 660},
                 .box = {1100, 0},
                 .lettering = formLook::body},
            Button{.name = "btnCancel",
                   .image = "signOut_btn",
                   .pressed = "signOut_btnPressed",
                   .at = {744, 1000},
                   .label = formLook::label("cancel", formLook::onQuiet)},
            Button{.name = "btnConfirm",
                   .image = "next_btn",
                   .pressed = "next_btnPressed",
                   .at = {1304, 1000},
                   .label = formLook::label("confirm", formLook::onColour)}};
}

PopConfirmationController::PopConfirmationController(App& app) : SceneController(app) {
    onRelease("btnConfirm", [this] { close(closeCallback_, true); });
    onRelease("btnCancel", [this] { close(cancelCallback_, false); });
}

void PopConfirmationController::postShow(const SceneEvent& event) {
    if (event.phase != Phase::did)
        return;
    const auto params = event.paramsAs<PopConfirmationParams>();
    if (params.closeCallback)
        closeCallback_ = params.closeCallback;
    if (params.cancelCallback)
        cancelCallback_ = params.cancelCallback;
}

// The order matters: the popup goes first, then the spinner comes up, and only then does the work
// begin, so whatever screen the callback shows or closes comes after both steps.
void PopConfirmationController::close(const Callback& then, bool behindSpinner) {
    const Callback callback = then; // The callback may well show this popup again, with others.
    app.appController.backAction({.removeOverlay = true});
    if (behindSpinner)
        app.appController.forwardAction({.showOverlay = sceneNames::popSpinner});
    if (callback)
        callback();
}

} // namespace quillo
