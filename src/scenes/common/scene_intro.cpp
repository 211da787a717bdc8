/*
 * Plays the opening film on white and then reports to the app controller that the intro is
 * complete. The film's end, a late enough touch and the setting to skip it all lead to
 * `completeVideo`.
 */
#include "scenes/common/scene_intro.hpp"

#include "application/app.hpp"
#include "application/scene_view.hpp"
#include "engine/display/video.hpp"
#include "lib/utils/asset_folders.hpp"

namespace quillo {
namespace {

using namespace engine;

// Asked when the view is built and again when it is shown. Both answers must agree, since
// `postShow` plays a film that `build` must have added.
bool skipsFilm(App& app) {
    return app.systemInfo.inSimulator() || app.settings().skipIntroVideo;
}

/// The film, as wide as the window is at any time.
struct IntroFilm {
    std::string name;

    void build(SceneView& scene, Group& parent) const {
        if (skipsFilm(scene.app())) // Opening it only to drop it would hold up the start.
            return;
        const bool android = scene.app().systemInfo.isAndroid();
        // On Android the height follows the width at 16:9, so a width of 2048 gives 1152;
        // elsewhere only the width follows the window.
        const auto size = [&stage = scene.stage(), android] {
            const double width = stage.screen().visible().width();
            return Size{width, android ? width * 9 / 16 : Screen::content.height};
        };
        auto& film = parent.add<Video>(assets::videoDir + (android ? "intro_16x9.mp4" : "intro.mp4"), size(),
                                       Video::Fit::cover);
        film.name = name;
        film.moveTo(Screen::centre);
        film.scope().on(scene.stage().resized, [&film, size](const Screen&) { film.size = size(); });
    }
};

} // namespace

view::View sceneIntroView() {
    return {view::Rect{.name = "bg", .fill = colors::white}, IntroFilm{"intro"}};
}

void SceneIntroController::postCreate(const SceneEvent&) {
    app.engine.stage.background = colors::white;
    touches_ = scope.on(object("bg").touch, [this](const Touch& touch) { return touchAction(touch); });
    // When the film is skipped there is none to find, and `postShow` completes the intro instead.
    if (auto* film = sceneGroup().find<Video>("intro"))
        scope.on(film->ended, [this] { completeVideo(); });
}

void SceneIntroController::postShow(const SceneEvent& event) {
    if (event.phase != Phase::will)
        return;
    if (skipsFilm(app))
        completeVideo();
    else
        object<Video>("intro").play();
}

void SceneIntroController::postHide(const SceneEvent&) {
    removeVideo(); // Left before its end, it must neither sound on nor change the scene later.
}

bool SceneIntroController::touchAction(const Touch& touch) {
    app.logger.print("zup", "introTouchAction: ", nameOf(touch.phase), touch.position.x, touch.position.y);
    // Only the lifting of the finger is timed: a touch begun before the limit and ended after it
    // does skip.
    if (touch.phase != TouchPhase::ended || scope.now() < skippableAfter)
        return false;
    completeVideo();
    return true;
}

// Touches and film go before the navigation is told, so neither can complete the intro a second
// time.
void SceneIntroController::completeVideo() {
    touches_.cancel();
    removeVideo();
    app.appController.introVideoComplete();
}

// Looks the film up each time, so it does nothing when the film was skipped or has already been
// removed.
void SceneIntroController::removeVideo() {
    if (Node* film = sceneGroup().find("intro"))
        film->remove();
}

} // namespace quillo
