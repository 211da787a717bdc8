#pragma once

#include "engine/scene/scene.hpp"

namespace quillo {

class App;

struct FadeParams {
    engine::Callback onComplete; ///< The screen is white.
};

/// A white overlay over the whole screen.
class FadeScene : public engine::Scene {
public:
    FadeScene(engine::Stage& stage, App& app) : Scene(stage), app_(app) {}

    static void load(App& app);
    static void fadeIn(App& app, engine::Duration time);
    static void fadeOut(App& app, engine::Duration time);

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;

private:
    App& app_;
};

} // namespace quillo
