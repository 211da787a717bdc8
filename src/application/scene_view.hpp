#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"

namespace quillo {

/// The scene of every screen and popup: it builds the objects that its view lists, calls its controller's
/// hooks, and reports itself to the navigation once it has been shown.
class SceneView : public engine::Scene {
public:
    SceneView(engine::Stage& stage, App& app, view::View view, std::shared_ptr<SceneController> controller)
        : Scene(stage), app_(app), view_(std::move(view)), controller_(std::move(controller)) {}

    App& app() const { return app_; }

    /// What a popup over this screen hides while it shows an error, if anything.
    engine::Handle<engine::Node> restoreOverlay;
    SceneController& controller() const { return *controller_; }

    /// "lib.scenes.popError".
    const std::string& sceneName() const { return name; }

    /// "popError": also the group of its texts and the folder of its pictures.
    std::string viewName() const { return name.substr(name.rfind('.') + 1); }

    /// The resource name of one of its pictures, given without ".png".
    std::string imagePath(const std::string& image) const;

    void create(const engine::SceneEvent& event) override;
    void show(const engine::SceneEvent& event) override;
    void hide(const engine::SceneEvent& event) override;
    void destroy(const engine::SceneEvent& event) override;

private:
    App& app_;
    view::View view_;
    std::shared_ptr<SceneController> controller_;
};

void defineScreen(App& app, const std::string& sceneName, view::View view,
                  std::function<std::shared_ptr<SceneController>()> makeController);

/// Makes a view and its controller known to the scene manager.
template <class Controller>
void defineScreen(App& app, const std::string& sceneName, view::View view) {
    defineScreen(app, sceneName, std::move(view), [&app] { return std::make_shared<Controller>(app); });
}

} // namespace quillo
