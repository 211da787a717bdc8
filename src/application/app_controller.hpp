#pragma once

#include "application/routine.hpp"
#include "engine/scene/scene_manager.hpp"

namespace quillo {

class App;

/// How the app was started.
struct Launch {
    std::optional<std::string> url;
    std::optional<std::string> activity;
};

/// Any of these steps, taken in this order.
struct ForwardActionRecord {
    std::string targetScene; ///< A screen that has been shown, reporting itself for the history.
    std::string gotoScene;
    std::string showOverlay;

    std::any params; ///< For the scene and the overlay.
    engine::Effect effect = engine::Effect::fade;
    engine::Duration time{1};
    bool isModal = true;
};

/// One screen back, unless it is the overlay that is to go.
struct BackActionRecord {
    bool removeOverlay = false;
    engine::Effect fade = engine::Effect::none;
    engine::Duration time{};
};

/// The hub's parameters.
struct MetagameParams {
    std::optional<std::string> launchActivity;
};

/// The one road by which screens change and popups open and close.
class AppController {
public:
    explicit AppController(App& app);

    /// The screens that have reported themselves, and the popups opened; in each the one showing is last.
    std::vector<std::string> sceneHistory;
    std::vector<std::string> popupHistory;

    /// Starts screen analytics, records the launch, and starts the intro.
    void init(const Launch& launch);

    void forwardAction(const ForwardActionRecord& record);

    /// False when there was no screen to go back to. Closing a popup brings back the one beneath it.
    bool backAction(const BackActionRecord& record = {});

    /// Takes the route that belongs to a button of this name on this screen, if there is one.
    void onTransitionFromButtonPress(std::string_view button, std::string_view sceneName);

    void introVideoComplete();
    void exitParentCorner();
    void clearSceneHistory() { sceneHistory.clear(); }

    /// Fades to white and back.
    void showScreenFade(engine::Duration duration);

    /// Runs a routine now, and after each `co_await yield()` again on the next tick, until it is done.
    void loadScene(std::function<Routine()> function);
    static std::suspend_always yield() { return {}; }

    static bool isPopup(std::string_view sceneName);
    static bool isActivity(std::string_view sceneName);

private:
    struct Loading;

    bool key(const engine::Key& event);
    void registerScene(const std::string& sceneName);
    void changeScene(std::string sceneName, const std::any& params = {});
    void openOverlay(const std::string& sceneName, const engine::OverlayOptions& options);
    void closeOverlay(const BackActionRecord& record);
    bool isLaunchable(const std::string& activity) const;
    void resume(const std::shared_ptr<Loading>& loading);
    void logMemory(std::string_view moment);

    App& app_;
    engine::SceneManager& scenes_;
    std::optional<std::string> launchActivity_;
    bool sceneBackAction_ = false; ///< The next screen to report itself is in the history already.
    engine::Scope scope_;
};

} // namespace quillo
