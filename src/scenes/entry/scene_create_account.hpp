#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"
#include "lib/utils/time_util.hpp"

namespace quillo {

/// What step 1 keeps of its four fields while the family moves between the steps.
struct SceneCreateAccountState {
    std::string txfNameField;
    std::string txfEmailField;
    std::string txfPasswordField;
    std::string txfBirthdayField;

    friend bool operator==(const SceneCreateAccountState&, const SceneCreateAccountState&) = default;
};

/// Noon on the first of January of a year, local time: the moment from which a parent born in the year 13
/// years before may sign up. None for a year that is no whole number or that the clock cannot hold.
std::optional<std::chrono::sys_seconds> noonOnNewYear(double year);

view::View sceneCreateAccountView();

/// Sign-up step 1: the parent's name, e-mail, password and birth year. Nothing of it leaves the device here;
/// step 2 sends it with the children.
class SceneCreateAccountController : public SceneController {
public:
    explicit SceneCreateAccountController(App& app);

    void postCreate(const engine::SceneEvent& event) override;
    void postShow(const engine::SceneEvent& event) override;
    void postHide(const engine::SceneEvent& event) override;

    SceneCreateAccountState storeState();
    bool allFieldsGood() const;
    /// A parent may go on from noon on New Year's Day of the year in which they turn 13.
    bool checkAge();
    void toggleErrorDisplay(bool show);

private:
    void next();
    EditField& field(std::string_view name) const { return object<EditField>(name); }
};

} // namespace quillo
