/*
 * Sends a new password together with the mailed code and leads back to the sign-in when the
 * service accepts it. `postShow` gathers what a request needs later: the e-mail from the
 * parameters before the popup shows, and the screen beneath once it has. `reset` compares the two
 * passwords and sends the request behind the spinner; `answered` then opens the sign-in or the
 * error popup, provided the family is still waiting here.
 */
#include "scenes/entry/pop_reset_password.hpp"

#include "application/app.hpp"
#include "application/scene_names.hpp"
#include "lib/rest/parent_model.hpp"
#include "scenes/common/form_look.hpp"
#include "scenes/common/service_request.hpp"

namespace quillo {

using namespace engine;

view::View popResetPasswordView() {
    using namespace view;
    const auto row = formLook::popupRow;
    return {
        Image{"fade"},
        Image{"popup_large_bg"},
        Button{.name = "btnClose", .image = "close_btn", .pressed = "close_btn_pressed", .at = {304, 198}},
        Text{.name = "txtResetPassword",
             .key = "resetPassword",
             .at = {1024, 305},
             .lettering = formLook::heading},
        Text{.name = "txtCheckEmail",
             .key = "continueMessage",
             .at = {1024, 425},
             .box = {1200, 0},
             .lettering = formLook::body},
        row("txfEmailedToken", 590, "token_icon", "emailedToken"),
        row("txfNewPasswordField", 730, "password_icon", "newPassword"),
        row("txfConfirmNewPasswordField", 870, "password_icon", "confirmNewPassword"),
        Text{.name = "txtErrorMessage",
             .key = "errorMessage",
             .at = {1024, 975},
             .box = {1200, 0},
             .lettering = {.font = fonts::bold, .size = 34, .color = formLook::warning}},
        Button{.name = "btnContinue",
               .image = "white_btn",
               .pressed = "white_btn_pressed",
               .at = {1024, 1115},
               .label = formLook::label("continue", formLook::onWhite)}};
}

PopResetPasswordController::PopResetPasswordController(App& app)
    : SceneController(app), restua_(app.appDelegate.restua) {
    onRelease("btnContinue", [this] { reset(); });
    route("btnClose");
}

void PopResetPasswordController::postCreate(const SceneEvent&) {
    // Clears the text that the view gave the message, which is there for `reset` to fill when the
    // passwords differ.
    object<Text>("txtErrorMessage").setText("");
    object<EditField>("txfNewPasswordField").setIsSecure(true);
    object<EditField>("txfConfirmNewPasswordField").setIsSecure(true);
}

void PopResetPasswordController::postShow(const SceneEvent& event) {
    // The parameters are read in the earlier phase. The pointer form of `any_cast` gives null
    // instead of throwing when the show brings none of this type.
    if (event.phase == Phase::did)
        parent_ = event.parent;
    else if (const auto* params = std::any_cast<PopResetPasswordParams>(&event.params))
        parentEmail_ = params->parentEmail;
}

void PopResetPasswordController::postHide(const SceneEvent&) {
    app.fieldFocus.dropKeyboardFocus();
}

void PopResetPasswordController::reset() {
    const std::string newPassword = object<EditField>("txfNewPasswordField").getText();
    // Settled on the device: when the two entries differ, no request leaves and the popup stays
    // open for another try.
    if (newPassword != object<EditField>("txfConfirmNewPasswordField").getText()) {
        object<Text>("txtErrorMessage").setText(app.localize("errorMessage", "popResetPassword"));
        app.fieldFocus.dropKeyboardFocus(); // So that the keyboard uncovers the message.
        return;
    }
    const Parent request{.email = parentEmail_,
                         .resetPasswordToken = object<EditField>("txfEmailedToken").getText(),
                         .newPassword = newPassword};
    // The request and the handle of the screen beneath are captured by value, so the reply is
    // judged by what held when it was sent, even if the fields or `parent_` change meanwhile.
    behindSpinner(
        app, [this, request](RestCallback done) { ParentModel(restua_).updatePassword(request, done); },
        [this, beneath = parent_](const RestResult& result) { answered(result, beneath); });
}

void PopResetPasswordController::answered(const RestResult& result, const Handle<Scene>& beneath) {
    // The service may have changed the password all the same; only the popups that would follow
    // are left out.
    if (!isStillOn(app, beneath, sceneNames::popResetPassword))
        return;
    // The new password is not used to sign in here; the parent types it into the sign-in form.
    if (result.success)
        app.appController.forwardAction({.showOverlay = sceneNames::popSignIn, .isModal = true});
    else
        showError(app, localizedErrorText(app, result));
}

} // namespace quillo
