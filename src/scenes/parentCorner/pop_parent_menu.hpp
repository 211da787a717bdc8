#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"

#include <optional>

namespace quillo {

struct PopParentMenuParams {
    engine::Callback closeCallback; ///< Runs on every touch that closes the menu, before it closes.
};

view::View popParentMenuView();

/// The drop-down between the parent-corner screens. A touch on a row only chooses it; the touch that ends
/// closes the menu and, when a row is still chosen, goes to its screen. Leaving the menu without lifting the
/// finger drops the choice.
class PopParentMenuController : public SceneController {
public:
    struct Row {
        std::string key; ///< "About": the objects are `btnAbout`, `txtAbout`, `aboutHighlight`...
        std::string destination;
    };
    static const std::vector<Row>& rows();

    explicit PopParentMenuController(App& app);

    void postCreate(const engine::SceneEvent& event) override;
    void preShow(const engine::SceneEvent& event) override;

    /// Shows the row that leads to `sceneName` as the current one, every other as a button.
    void updateSelectionState(const std::string& sceneName);

    /// A row's touch: chooses the row that leads to `sceneName`, unless the touch was cancelled. The menu's
    /// own step, not the navigation's; the touch goes on to the backdrop, which closes the menu.
    void forwardAction(const ActionEvent& event, const std::string& sceneName);

    /// The backdrop's handler, for every touch that reaches it.
    void btnDismissAction(const ActionEvent& event);

    std::optional<std::string> destination;

private:
    engine::Callback closeCallback_;
};

} // namespace quillo
