/*
 * Builds a page of four buttons and a version line, and ties each button to its action. The
 * privacy and terms buttons share one helper that opens a page in the web overlay, the rate button
 * calls rate(), and the feedback button hands a prepared mail to the system or shows an error
 * popup. The version text is filled in each time the scene is about to appear.
 */
#include "scenes/parentCorner/scene_support.hpp"

#include "application/app.hpp"
#include "application/scene_names.hpp"
#include "scenes/common/form_look.hpp"
#include "scenes/common/popups.hpp"

namespace quillo {

using namespace engine;

namespace {

// The buttons differ only in name, text and height on the page; the callers space them 180 apart,
// from 526 to 1066.
view::Button supportButton(const std::string& name, const std::string& key, double y) {
    return {.name = name,
            .image = "support_btn",
            .pressed = "support_btnPressed",
            .at = {1024, y},
            .label = view::Label{key, {fonts::bold, 46, formLook::ink}, {0, -4}, 959}};
}

} // namespace

view::View sceneSupportView() {
    using namespace view;
    return {Image{.name = "panel_gray", .at = {1024, 843.5}},
            parentCornerHeader(),
            supportButton("btnOtherRate", "rate", 526),
            supportButton("btnFeedback", "feedback", 706),
            supportButton("btnPrivacy", "privacy", 886),
            supportButton("btnTerms", "terms", 1066),
            Text{"txtVersion", "version", {1024, 1412.5}, {305, 0}, {fonts::bold, 34, formLook::quiet}}};
}

SceneSupportController::SceneSupportController(App& app) : ParentCornerController(app) {
    onRelease("btnOtherRate", [this] { rate(); });
    onRelease("btnFeedback", [this] { sendFeedback(); });
    const auto showPage = [this](const std::string& control, std::string page) {
        // `page` is copied because the handler runs long after this helper has returned.
        // `this->app` names the member: a plain `app` would mean the constructor's parameter,
        // which is not captured.
        onRelease(control, [this, page] {
            this->app.appController.forwardAction(
                {.showOverlay = sceneNames::popWebDialog, .params = PopWebDialogParams{page}});
        });
    };
    showPage("btnPrivacy", "privacy_policy.html");
    showPage("btnTerms", "tos.html");
}

void SceneSupportController::postShow(const SceneEvent& event) {
    // Set in the `will` phase, so the placeholder text is replaced before the page is seen.
    if (event.phase == Phase::will)
        object<Text>("txtVersion")
            .setText(app.localize("version", "sceneSupport") + " " + app.settings().appVersion);
}

Mail SceneSupportController::feedbackMail() const {
    // Gives one "label: value" line, with the label in the current language.
    const auto line = [this](const char* key, const std::string& value) {
        return app.localize(key, "sceneSupport") + ": " + value + "\n";
    };
    // The blank lines come first, so the writer starts above the details. The app key closes the
    // body without a label.
    return {.to = app.localize("emailToAddress", "sceneSupport"),
            .subject = app.localize("emailSubject", "sceneSupport"),
            .body = "\n\n\n\n" + line("version", app.settings().appVersion) +
                    line("device", app.systemInfo.getArchitecture()) +
                    line("os", app.systemInfo.getPlatformVersion()) + app.settings().appKey + "\n\n"};
}

void SceneSupportController::sendFeedback() {
    // A false result means that no mail could be composed, so the popup tells the user instead of
    // the tap doing nothing.
    if (app.engine.ports.system.composeMail(feedbackMail()))
        return;
    app.appController.forwardAction(
        {.showOverlay = sceneNames::popError,
         .params = PopErrorParams{.errorMsg = app.localize("emailNotConfigured", "popError")}});
}

} // namespace quillo
