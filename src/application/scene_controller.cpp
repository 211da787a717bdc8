/*
 * Keeps a screen's actions by name and runs them when its view reports a touch or an edit. Actions
 * are defined through onEvent, onRelease, route or onField, and the view's elements then call
 * perform or performField with the full name, "Action" included.
 */
#include "application/scene_controller.hpp"

#include "application/app.hpp"
#include "application/scene_view.hpp"

namespace quillo {

SceneController::SceneController(App& app) : app(app), scope(app.engine.scheduler) {}

void SceneController::perform(const std::string& name, const ActionEvent& event) {
    const auto action = actions_.find(name);
    if (action == actions_.end())
        throw std::logic_error("There is no action named " + name);
    action->second(event);
}

void SceneController::performField(const std::string& name, const EditFieldEvent& event) {
    const auto action = fieldActions_.find(name);
    if (action == fieldActions_.end())
        throw std::logic_error("There is no field action named " + name);
    action->second(event);
}

// Built on onEvent, so defining the same control again replaces its earlier action.
void SceneController::onRelease(const std::string& control, engine::Callback action) {
    onEvent(control, [action = std::move(action)](const ActionEvent& event) {
        if (event.phase == engine::TouchPhase::ended)
            action();
    });
}

void SceneController::route(const std::string& button) {
    onEvent(button, [this](const ActionEvent& event) {
        // The target must name the button, since the route is looked up by it. The scene is read
        // at the time of the press, because the controller may have a newer view by then.
        if (event.phase == engine::TouchPhase::ended)
            app.appController.onTransitionFromButtonPress(event.target, scene->sceneName());
    });
}

// Needs a view that exists, so object() does too.
engine::Group& SceneController::sceneGroup() const {
    return *scene;
}

} // namespace quillo
