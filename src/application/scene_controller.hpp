#pragma once

#include "engine/scene/scene.hpp"
#include "lib/ui/edit_field.hpp"

#include <map>

namespace quillo {

class App;
class SceneView;

/// What a control tells its action. Left as it is, it stands for a finished tap.
struct ActionEvent {
    engine::TouchPhase phase = engine::TouchPhase::ended;
    std::string target; ///< The control's name.
    engine::Vec2 position;
};

/// The behaviour of a screen: hooks around the work of its view, and an action for each control. It is made
/// with its first view and outlives them all, so it keeps none of their objects but finds them by name.
class SceneController {
public:
    using Action = std::function<void(const ActionEvent&)>;
    using FieldAction = std::function<void(const EditFieldEvent&)>;

    explicit SceneController(App& app);
    virtual ~SceneController() = default;

    /// The show and hide hooks hear both phases.
    virtual void preCreate(const engine::SceneEvent&) {}
    virtual void postCreate(const engine::SceneEvent&) {}
    virtual void preShow(const engine::SceneEvent&) {}
    virtual void postShow(const engine::SceneEvent&) {}
    virtual void preHide(const engine::SceneEvent&) {}
    virtual void postHide(const engine::SceneEvent&) {}
    virtual void preDestroy(const engine::SceneEvent&) {}
    virtual void postDestroy(const engine::SceneEvent&) {}

    /// The view made last, for as long as it exists.
    engine::Handle<SceneView> scene;

    /// Actions go by their control's name and "Action": "btnContinueAction".
    bool hasAction(std::string_view name) const { return actions_.contains(name); }

    /// Throws when there is no such action.
    void perform(const std::string& name, const ActionEvent& event);

    /// A text field's action: "txfEmailFieldAction". Fields need not have one.
    bool hasFieldAction(std::string_view name) const { return fieldActions_.contains(name); }
    void performField(const std::string& name, const EditFieldEvent& event);

protected:
    /// Defines a control's action, to hear every phase.
    void onEvent(const std::string& control, Action action) {
        actions_[control + "Action"] = std::move(action);
    }

    /// Defines a control's action, to act when a touch on it has ended.
    void onRelease(const std::string& control, engine::Callback action);

    /// Defines a text field's action, to hear every phase of its editing.
    void onField(const std::string& field, FieldAction action) {
        fieldActions_[field + "Action"] = std::move(action);
    }

    /// Defines the action of a button that only navigates, by the app controller's route for it.
    void route(const std::string& button);

    /// The view's object of this name. Throws when there is none.
    template <class T = engine::Node>
    T& object(std::string_view name) const {
        T* found = sceneGroup().find<T>(name);
        if (!found)
            throw std::logic_error(sceneGroup().name + " has no such object: " + std::string(name));
        return *found;
    }

    /// The view as a group. Start through its scope whatever should end with the view.
    engine::Group& sceneGroup() const;

    App& app;
    engine::Scope scope; ///< For what must outlive the view.

private:
    std::map<std::string, Action, std::less<>> actions_;
    std::map<std::string, FieldAction, std::less<>> fieldActions_;
};

} // namespace quillo
