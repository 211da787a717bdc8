/*
 * Covers the screen with a white overlay, fading it in or out, and runs the caller's callback once
 * the overlay has been shown.
 */
#include "application/fade_scene.hpp"

#include "application/app.hpp"
#include "application/scene_names.hpp"
#include "engine/display/shapes.hpp"

namespace quillo {

using namespace engine;

void FadeScene::load(App& app) {
    app.engine.scenes.loadScene(sceneNames::fade);
}

void FadeScene::fadeIn(App& app, Duration time) {
    app.engine.scenes.showOverlay(sceneNames::fade, {Effect::fade, time});
}

void FadeScene::fadeOut(App& app, Duration time) {
    // Shown at once without an effect, so that the fade starts from full white.
    app.engine.scenes.showOverlay(sceneNames::fade);
    app.engine.scenes.hideOverlay({Effect::fade, time});
}

void FadeScene::create(const SceneEvent&) {
    add<Rect>(Screen::widest, colors::white).moveTo(Screen::centre);
}

void FadeScene::show(const SceneEvent& event) {
    if (event.phase != Phase::did)
        return;
    // The scene's own name has no part that begins with "pop", so the prefix marks it as a popup.
    app_.appController.forwardAction({.targetScene = "pop" + name});
    app_.logger.print("zup", "did show");
    if (const Callback onComplete = event.paramsAs<FadeParams>().onComplete) {
        app_.logger.print("zup", "onComplete");
        onComplete();
    }
}

} // namespace quillo
