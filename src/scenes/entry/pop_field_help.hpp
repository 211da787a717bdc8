#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"

namespace quillo {

/// Where one help bubble stands: its box lies on the side of its pointer away from the question button.
struct FieldHelp {
    std::string text; ///< The text object's name.
    std::string key;
    engine::Vec2 box;
    engine::Vec2 textCentre;
    engine::Vec2 caret;
};

namespace fieldHelp {
extern const FieldHelp email;
extern const FieldHelp parentAge;
extern const FieldHelp birthdate;
} // namespace fieldHelp

view::View popFieldHelpView(const FieldHelp& help);

/// A bubble that explains a field of the sign-up. Once it has shown, the end of any touch closes it.
class PopFieldHelpController : public SceneController {
public:
    using SceneController::SceneController;

    void postShow(const engine::SceneEvent& event) override;

private:
    bool tapToDismiss(const engine::Touch& touch);
};

} // namespace quillo
