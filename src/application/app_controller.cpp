/*
 * Turns button presses, the back key and the end of the intro into scene changes and overlays, and
 * remembers the way back. Requests run through forwardAction and backAction, which drive the scene
 * manager and keep two stacks. A screen joins sceneHistory when it reports itself through
 * targetScene, not when it is asked for, while a popup joins popupHistory as it opens. init stores
 * the launch activity that introVideoComplete later reads, so it has to run first.
 */
#include "application/app_controller.hpp"

#include "application/app.hpp"
#include "application/fade_scene.hpp"
#include "application/scene_names.hpp"

namespace quillo {
namespace {

using namespace engine;

std::optional<std::string> activityOf(const Launch& launch) {
    constexpr std::string_view marker = "//activity/";
    if (launch.activity || !launch.url)
        return launch.activity;
    const std::size_t place = launch.url->find(marker);
    return place == std::string::npos ? std::nullopt
                                      : std::optional(launch.url->substr(place + marker.size()));
}

// Matches the start of any dot-separated part, so with the prefix "pop", "a.popB" matches but
// "a.bpop" does not.
bool hasPartBeginningWith(std::string_view sceneName, std::string_view prefix) {
    const auto parts = split(sceneName, ".");
    return std::any_of(parts.begin(), parts.end(),
                       [&](const std::string& part) { return part.starts_with(prefix); });
}

struct Route {
    std::string_view scene;
    std::string_view button;
    const std::string& destination;
    bool signsOut = false;
};

const Route routes[] = {
    {sceneNames::welcome, "btnSkip", sceneNames::metagame},
    {sceneNames::welcome, "btnSignIn", sceneNames::popSignIn},
    {sceneNames::welcome, "btnContinue", sceneNames::createAccount},
    {sceneNames::popSignIn, "btnContinue", sceneNames::metagame},
    {sceneNames::title, "btnContinue", sceneNames::metagame},
    {sceneNames::title, "sea_BG", sceneNames::metagame},
    {sceneNames::title, "btnSignOut", sceneNames::welcome, true},
    {sceneNames::account, "btnSignOut", sceneNames::welcome, true},
};

} // namespace

/// A coroutine lambda's captures live in the function, so the function must outlive its routine.
struct AppController::Loading {
    explicit Loading(std::function<Routine()> function) : cotFunction(std::move(function)) {}

    // Must stay declared before the coroutine, whose initialiser calls this stored function.
    std::function<Routine()> cotFunction;
    Routine coroutine = cotFunction();
};

AppController::AppController(App& app) : app_(app), scenes_(app.engine.scenes), scope_(app.engine.scheduler) {
    scenes_.define<FadeScene>(sceneNames::fade, app);
    scope_.on(app.engine.key, [this](const Key& event) { return key(event); });
    scope_.on(app.engine.system, [this](SystemEvent event) {
        if (event == SystemEvent::suspend)
            app_.fieldFocus.clearFocusedField();
    });
}

void AppController::init(const Launch& launch) {
    sceneHistory.clear();
    popupHistory.clear();
    launchActivity_ = activityOf(launch);
    // Interception starts before the first gotoScene, so that the intro is covered too.
    app_.composerInterceptor.intercept(scenes_);
    app_.appDelegate.analytics.appLaunch(launchActivity_);

    logMemory("appController:init before sceneIntro");
    scenes_.gotoScene(sceneNames::intro);
    FadeScene::load(app_);
    logMemory("appController:init complete");
}

void AppController::forwardAction(const ForwardActionRecord& record) {
    app_.fieldFocus.dropKeyboardFocus();
    if (!record.targetScene.empty() && !isPopup(record.targetScene))
        registerScene(record.targetScene);

    if (!record.gotoScene.empty()) {
        app_.logger.print("zup", "gotoScene");
        changeScene(record.gotoScene, record.params);
    }

    if (!record.showOverlay.empty())
        openOverlay(record.showOverlay, {record.effect, record.time, record.isModal, record.params});
}

bool AppController::backAction(const BackActionRecord& record) {
    app_.fieldFocus.dropKeyboardFocus();
    if (record.removeOverlay) {
        closeOverlay(record);
        return true;
    }

    // The last entry is the screen now showing, so the one to return to lies beneath it. From
    // [title, metagame] this leaves [title] and goes to title; from [title] it leaves nothing and
    // returns false.
    if (!sceneHistory.empty())
        sceneHistory.pop_back();
    if (sceneHistory.empty())
        return false;
    // Set before the change, because the screen may report itself while gotoScene is still
    // running. Its entry is still in the history and would otherwise be added twice.
    sceneBackAction_ = true;
    changeScene(sceneHistory.back());
    return true;
}

void AppController::onTransitionFromButtonPress(std::string_view button, std::string_view sceneName) {
    if (button == "btnClose" || button == "btnBack") {
        backAction({.removeOverlay = button == "btnClose"});
        return;
    }

    ForwardActionRecord record;
    for (const Route& route : routes) {
        if (route.scene != sceneName || route.button != button)
            continue;
        // The history is emptied so that going back cannot lead to a screen from before the
        // sign-out.
        if (route.signsOut) {
            app_.appDelegate.signOut();
            sceneHistory.clear();
        }
        (isPopup(route.destination) ? record.showOverlay : record.gotoScene) = route.destination;
    }
    // A button without a route leaves the record empty, and this call then only drops the keyboard
    // focus.
    forwardAction(record);
}

void AppController::introVideoComplete() {
    const Settings& settings = app_.settings();
    if (settings.skipToActivityMenu || settings.skipToMetagame) {
        forwardAction(
            {.gotoScene = settings.skipToActivityMenu ? sceneNames::activityMenu : sceneNames::metagame});
        sceneHistory.clear();
    } else if (!app_.appDelegate.isSignedIn()) {
        scenes_.gotoScene(sceneNames::welcome);
        sceneHistory.clear();
    } else if (launchActivity_ && isLaunchable(*launchActivity_)) {
        // Puts title beneath the hub although it was never shown, so that going back from the hub
        // leads there and not out of the history.
        sceneHistory = {sceneNames::title};
        forwardAction({.gotoScene = sceneNames::metagame, .params = MetagameParams{launchActivity_}});
    } else {
        forwardAction({.gotoScene = sceneNames::title});
    }
}

void AppController::exitParentCorner() {
    forwardAction({.gotoScene = sceneNames::title});
}

void AppController::showScreenFade(Duration duration) {
    // Each direction takes half of the time: 1000 ms gives 500 ms in and 500 ms out. The fade
    // scene receives this callback, which closes the overlay.
    const auto fadeBack = [this, duration] { backAction({true, Effect::fade, duration / 2}); };
    forwardAction({.showOverlay = sceneNames::fade, .params = FadeParams{fadeBack}, .time = duration / 2});
}

void AppController::loadScene(std::function<Routine()> function) {
    resume(std::make_shared<Loading>(std::move(function)));
}

bool AppController::isPopup(std::string_view sceneName) {
    return hasPartBeginningWith(sceneName, "pop");
}

bool AppController::isActivity(std::string_view sceneName) {
    return hasPartBeginningWith(sceneName, "act");
}

bool AppController::key(const Key& event) {
    if (event.name != "back" || event.phase != KeyPhase::up)
        return false;
    // The field edited last is remembered after its editing has ended: the first key only forgets it.
    if (app_.fieldFocus.hasRecord()) {
        app_.fieldFocus.clearFocusedField();
        return true;
    }
    return backAction({.removeOverlay = scenes_.overlay() != nullptr});
}

void AppController::registerScene(const std::string& sceneName) {
    // The flag is used up by one report. On a step back the history stays as it is; otherwise
    // title empties it first and so becomes its bottom entry.
    if (!std::exchange(sceneBackAction_, false)) {
        if (sceneName == sceneNames::title)
            sceneHistory.clear();
        sceneHistory.push_back(sceneName);
    }
    app_.logger.print("memory", "memory in use by wuk ", app_.systemInfo.getWukMemoryUsage() * 1000);
}

void AppController::changeScene(std::string sceneName, const std::any& params) {
    if (!scenes_.gotoScene(std::move(sceneName), params))
        return;
    // The popups belonged to the screen just left. When gotoScene returns false, their history is
    // kept.
    popupHistory.clear();
    if (scenes_.overlay()) // The new screen has opened one already.
        popupHistory.push_back(scenes_.overlayName());
}

void AppController::openOverlay(const std::string& sceneName, const OverlayOptions& options) {
    // An unknown name is turned away before the current overlay is taken down, so that one stays
    // up.
    if (!scenes_.knows(sceneName))
        return;
    // Popups may open others as they come and go. This order keeps the one that is left showing last.
    scenes_.takeDownOverlay();
    // Pushed before showing, so that a popup opened during showOverlay lands above this one. The
    // popup just taken down keeps its entry, which lets closeOverlay bring it back.
    popupHistory.push_back(sceneName);
    try {
        scenes_.showOverlay(sceneName, options);
    } catch (...) {
        if (!scenes_.overlay()) // One that cannot be built must not come back from the history.
            popupHistory.clear();
        throw;
    }
}

void AppController::closeOverlay(const BackActionRecord& record) {
    // The history goes first: a popup's close callback may well open the next one.
    if (!popupHistory.empty())
        popupHistory.pop_back();
    const bool namesNextScreen = record.fade == Effect::none && !sceneHistory.empty();
    scenes_.hideOverlay({record.fade, record.time, namesNextScreen ? sceneHistory.back() : ""});

    // An overlay present here was opened while the last one closed, and it takes precedence over
    // the popup beneath.
    if (!scenes_.overlay() && !popupHistory.empty()) {
        const std::string beneath = popupHistory.back();
        // openOverlay will push the name again. With [A, B], closing B leaves [A], this empties
        // it, and reopening A restores [A]. A comes back without its earlier params.
        popupHistory.pop_back();
        forwardAction({.showOverlay = beneath});
    }
}

// The name must match exactly; introVideoComplete sends any other launch activity to title.
bool AppController::isLaunchable(const std::string& activity) const {
    const auto games = app_.settings().activityKeys.games();
    return activity == "metagame" || std::find(games.begin(), games.end(), activity) != games.end();
}

void AppController::resume(const std::shared_ptr<Loading>& loading) {
    loading->coroutine.resume();
    // The scheduled call shares ownership of the routine, keeping it alive between ticks. Once it
    // is done nothing is scheduled, and the last reference goes.
    if (!loading->coroutine.isDone())
        scope_.after(1ms, [this, loading] { resume(loading); });
}

void AppController::logMemory(std::string_view moment) {
    app_.logger.print("memory", moment);
    app_.outputMemoryUsage();
}

} // namespace quillo
