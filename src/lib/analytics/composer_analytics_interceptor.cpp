/*
 * Forwards four scene manager signals to the analytics controller, a leave before a scene or
 * overlay goes and a view once one has come, skipping those whose own name is empty.
 */
#include "lib/analytics/composer_analytics_interceptor.hpp"

#include "lib/analytics/analytics_controller.hpp"

namespace quillo {

void ComposerAnalyticsInterceptor::intercept(engine::SceneManager& scenes) {
    // Drops earlier subscriptions, so a second call does not record each change twice.
    scope_.cancelAll();
    scope_.on(scenes.sceneChanging, [this](const std::string& current, const std::string& target) {
        if (!current.empty())
            analytics_.screenLeave(current, target);
    });
    // The signal names the earlier scene first, while screenView takes the new one first.
    scope_.on(scenes.sceneChanged, [this](const std::string& previous, const std::string& target) {
        if (!target.empty())
            analytics_.screenView(target, previous);
    });
    scope_.on(scenes.overlayShown, [this](const std::string& overlay, const std::string& beneath) {
        if (!overlay.empty())
            analytics_.screenView(overlay, beneath);
    });
    scope_.on(scenes.overlayClosing, [this](const std::string& overlay, const std::string& nextScreen) {
        if (!overlay.empty())
            analytics_.screenLeave(overlay, nextScreen);
    });
}

} // namespace quillo
