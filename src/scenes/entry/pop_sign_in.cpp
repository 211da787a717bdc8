/*
 * Signs a returning parent in, or asks the service to mail a reset code. Both ways first keep the
 * typed form in the app's state, since the spinner and the popups that follow cover it, and
 * `postShow` fills the fields from there. A successful sign-in stores the parent, then asks for
 * the children in a second request, and clears the kept form. Replies change what is on screen
 * only while the family still waits on this popup, but an accepted sign-in is stored regardless.
 */
#include "scenes/entry/pop_sign_in.hpp"

#include "application/app.hpp"
#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "lib/rest/family_records.hpp"
#include "lib/rest/parent_model.hpp"
#include "lib/utils/string_util.hpp"
#include "scenes/common/form_look.hpp"
#include "scenes/common/service_request.hpp"
#include "scenes/entry/pop_reset_password.hpp"

namespace quillo {

using namespace engine;

view::View popSignInView() {
    using namespace view;
    const auto row = formLook::popupRow;
    return {
        Image{"fade"},
        Image{"popup_medium_bg"},
        Button{.name = "btnClose", .image = "close_btn", .pressed = "close_btn_pressed", .at = {404, 348}},
        Text{.name = "txtSignin", .key = "signIn", .at = {1024, 440}, .lettering = formLook::heading},
        row("txfEmailField", 590, "email_icon", "email"),
        row("txfPasswordField", 730, "password_icon", "Password"),
        Button{.name = "btnForgot",
               .image = "forgotRegion",
               .pressed = "forgotRegion",
               .at = {1024, 850},
               .label = Label{"forgot", {.font = fonts::bold, .size = 36, .color = formLook::link}, {}, 580}},
        Button{.name = "btnContinue",
               .image = "white_btn",
               .pressed = "white_btn_pressed",
               .at = {1024, 1000},
               .label = formLook::label("continue", formLook::onWhite)}};
}

PopSignInController::PopSignInController(App& app)
    : SceneController(app),
      credentials_(app.appDelegate.appCredentials),
      restua_(app.appDelegate.restua),
      analytics_(app.appDelegate.analytics) {
    onRelease("btnContinue", [this] { signIn(); });
    onRelease("btnForgot", [this] { requestToken(); });
    // Closing by the button drops the kept form, so the next show does not bring back what was
    // typed. Inside the lambda `this->app` is needed, because plain `app` would name the
    // constructor's parameter, which is not captured.
    onRelease("btnClose", [this] {
        this->app.appController.onTransitionFromButtonPress("btnClose", sceneNames::popSignIn);
        this->app.state.clear(form);
    });
}

void PopSignInController::postCreate(const SceneEvent&) {
    auto& email = object<EditField>("txfEmailField");
    auto& password = object<EditField>("txfPasswordField");
    password.setIsSecure(true);
    email.nextField = password;
    email.maxChars = maxEmailLength;
}

void PopSignInController::postShow(const SceneEvent& event) {
    if (event.phase == Phase::will) {
        // Nothing is kept on a first show or after a sign-in or a close, and then the fields are
        // left alone.
        if (const auto kept = app.state.get<PopSignInState>(form)) {
            object<EditField>("txfEmailField").setText(kept->txfEmailField);
            object<EditField>("txfPasswordField").setText(kept->txfPasswordField);
        }
        return;
    }
    parent_ = event.parent;
    sceneGroup().scope().after(1ms, [this] { object<EditField>("txfEmailField").setEditMode(true); });
    // Loaded ahead of the requests that will show it over this form.
    app.engine.scenes.loadScene(sceneNames::popSpinner);
}

void PopSignInController::postHide(const SceneEvent&) {
    app.fieldFocus.dropKeyboardFocus();
}

void PopSignInController::storeState() {
    app.state.set(form, PopSignInState{object<EditField>("txfEmailField").getText(),
                                       object<EditField>("txfPasswordField").getText()});
}

void PopSignInController::signIn() {
    // The e-mail goes out in lower case and the password as typed; `storeState` keeps both as
    // typed, so the form comes back looking the same.
    const Parent request{.email = lowerCase(object<EditField>("txfEmailField").getText()),
                         .password = object<EditField>("txfPasswordField").getText()};
    storeState();
    parentSignIn(request);
}

void PopSignInController::parentSignIn(const Parent& request) {
    // The request travels on to `signedIn`, which needs its password for the stored parent and the
    // whole of it to ask for the children.
    behindSpinner(
        app, [this, request](RestCallback done) { ParentModel(restua_).signIn(request, done); },
        [this, request, beneath = parent_](const RestResult& result) { signedIn(request, result, beneath); });
}

void PopSignInController::signedIn(const Parent& request, const RestResult& result,
                                   const Handle<Scene>& beneath) {
    Parent parent = result.success ? parentFromJson(result.data) : Parent{};
    RestResult failure = result;
    // A reply with status 200 but without an id or an e-mail becomes a failure that carries a
    // parse error and keeps the 200, and so takes the error path below.
    if (result.success && (!parent.id || isBlank(parent.email))) // Nothing that could be stored.
        failure = {.data = {{"parseError", "No parent in the reply"}}, .status = result.status};

    if (failure.success) {
        app.logger.print("network", "login success");
        parent.password = request.password;
        // The parent has to be stored before the children are asked for, because that reply is
        // checked against the stored parent. The password comes from the request, as typed.
        credentials_.setActiveParent(parent, std::nullopt);
        analytics_.signIn();
        // The family may have moved on while the request ran. The sign-in still counts then, but
        // the screen is left as it is.
        if (isStillOn(app, beneath, sceneNames::popSignIn))
            app.appController.forwardAction({.gotoScene = sceneNames::title});
        findRemoteKidsOnSignIn(request, parent);
        app.state.clear(form);
        return;
    }

    // A 401 gets the text for a wrong password; any other failure is described from its error
    // record.
    const std::string message =
        failure.status == 401 ? app.localize("invalidPassword", "popError") : remoteErrorText(app, failure);
    app.logger.print("network", message);
    if (!isStillOn(app, beneath, sceneNames::popSignIn))
        return;
    // The screen beneath gets a handle to this popup before the error popup opens, or an empty one
    // if this popup has no scene.
    if (auto* view = dynamic_cast<SceneView*>(beneath.get()))
        view->restoreOverlay = scene ? Handle<Node>(*scene) : Handle<Node>();
    showError(app, message);
}

// Runs without a spinner, and a failure is silent: the parent stays signed in and the stored
// children are not touched.
void PopSignInController::findRemoteKidsOnSignIn(const Parent& request, const Parent& signedIn) {
    ParentModel(restua_).findKids(request, [this, signedIn](const RestResult& result) {
        const Parent stored = credentials_.getActiveParent();
        // A sign-out or another sign-in meanwhile: these children belong to nobody stored.
        if (!result.success || !result.data.is_array() || stored.id != signedIn.id ||
            stored.email != signedIn.email)
            return;
        credentials_.setKids(kidsFromJson(result.data));
    });
}

void PopSignInController::requestToken() {
    const std::string email = lowerCase(object<EditField>("txfEmailField").getText());
    storeState();
    const auto send = [this, email](RestCallback done) {
        ParentModel(restua_).resetPassword({.email = email}, done);
    };
    // Keeps the address that was sent, so the reset popup gets that one even if the field has been
    // edited since.
    auto handle = [this, email, beneath = parent_](const RestResult& result) {
        tokenRequested(email, result, beneath);
    };
    // For locale screenshots the request goes out without the spinner; the reply is handled the
    // same way.
    if (app.settings().localeScreenShots)
        send(handle);
    else
        behindSpinner(app, send, handle);
}

void PopSignInController::tokenRequested(const std::string& email, const RestResult& result,
                                         const Handle<Scene>& beneath) {
    if (!isStillOn(app, beneath, sceneNames::popSignIn))
        return;
    if (result.success)
        return app.appController.forwardAction(
            {.showOverlay = sceneNames::popResetPassword, .params = PopResetPasswordParams{email}});
    // A 422 is reported as an unknown e-mail, and any other failure, such as a 500, with the
    // general request error.
    const bool unknown = result.status == 422;
    app.logger.print("zup", unknown ? "422" : "other");
    showError(app, app.localize(unknown ? "unknownEmail" : "requestErrorMessage", "popError"));
}

} // namespace quillo
