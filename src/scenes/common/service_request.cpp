#include "scenes/common/service_request.hpp"

#include "application/app.hpp"
#include "application/scene_names.hpp"
#include "lib/utils/string_util.hpp"
#include "scenes/common/popups.hpp"

namespace quillo {
namespace {

engine::Scene* shownSpinner(const App& app) {
    engine::Scene* shown = app.engine.scenes.overlay();
    return shown && shown->name == sceneNames::popSpinner ? shown : nullptr;
}

/// The family stored as a request leaves: a sign-out empties the save data, and a sign-up, a sign-in or a
/// created account brings a parent with another id.
struct Family {
    int clears;
    std::optional<std::string> parentId;

    friend bool operator==(const Family&, const Family&) = default;
};

Family storedFamily(const App& app) {
    return {app.appDelegate.appSaveData.clears(), app.appDelegate.appCredentials.getActiveParent().id};
}

} // namespace

void behindSpinner(App& app, const std::function<void(RestCallback)>& send, RestCallback handle) {
    // A second spinner would only bring the first back from the history when it closed.
    if (!shownSpinner(app))
        app.appController.forwardAction({.showOverlay = sceneNames::popSpinner});
    engine::Handle<engine::Scene> spinner;
    if (engine::Scene* shown = shownSpinner(app))
        spinner = *shown;
    send([&app, spinner, sender = storedFamily(app), handle = std::move(handle)](const RestResult& result) {
        if (spinner && app.engine.scenes.overlay() == spinner.get())
            app.appController.backAction({.removeOverlay = true});
        if (storedFamily(app) != sender) {
            app.logger.print("network", "reply dropped: the family that asked has gone");
            return;
        }
        handle(result);
    });
}

RestResult unreadableReply(const RestResult& result) {
    return {.data = {{"parseError", "The reply lacks what was made"}}, .status = result.status};
}

std::string remoteErrorText(const App& app, const RestResult& result) {
    const auto& translations = app.appDelegate.vocalith.translations();
    const auto texts = translations.find("remoteError");
    nlohmann::json known = nlohmann::json::object();
    if (result.data.is_object() && texts != translations.end())
        for (const auto& [key, value] : result.data.items())
            if (texts->second.contains(key.find('_') == std::string::npos ? key : camelCase(key)))
                known[key] = value;
    if (known.empty())
        known["unknownError"] = result.status;
    return app.formatter.errors(known);
}

std::string localizedErrorText(const App& app, const RestResult& result) {
    std::string text =
        app.formatter.localizedErrorsForGroup(split(remoteErrorText(app, result), "\n"), "popError");
    while (text.ends_with('\n')) // Each line comes with its break; the last would leave a blank line.
        text.pop_back();
    return text;
}

void showError(App& app, const std::string& message) {
    app.appController.forwardAction({.showOverlay = sceneNames::popError, .params = PopErrorParams{message}});
}

bool isStillOn(const App& app, const engine::Handle<engine::Scene>& beneath, const std::string& popup) {
    const std::string overlay = app.engine.scenes.overlayName();
    return beneath && app.engine.scenes.currentScene() == beneath.get() &&
           (overlay.empty() || overlay == popup);
}

} // namespace quillo
