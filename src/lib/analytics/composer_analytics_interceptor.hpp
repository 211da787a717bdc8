#pragma once

#include "engine/scene/scene_manager.hpp"

namespace quillo {

class AnalyticsController;

/// Turns the scene manager's changes into screen events. Install it once, before the first scene.
class ComposerAnalyticsInterceptor {
public:
    ComposerAnalyticsInterceptor(AnalyticsController& analytics, engine::Scheduler& scheduler)
        : analytics_(analytics), scope_(scheduler) {}

    void intercept(engine::SceneManager& scenes);

private:
    AnalyticsController& analytics_;
    engine::Scope scope_;
};

} // namespace quillo
