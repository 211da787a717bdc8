#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"

#include <optional>

namespace quillo {

/// What the screen beneath the kid picker offers it: the picker marks it while it is up.
class KidPickerHost {
public:
    virtual ~KidPickerHost() = default;

    bool kidPickerOpen = false;
    virtual void kidPickerDismissed() = 0;
};

view::View popKidPickerView();

/// The drop-down under the title's kid icon. The row that a finger touched last becomes the active child
/// when the finger lifts, unless it left the panel after that row.
class PopKidPickerController : public SceneController {
public:
    static constexpr int slots = 3;

    explicit PopKidPickerController(App& app);

    void postShow(const engine::SceneEvent& event) override;
    void postHide(const engine::SceneEvent& event) override;

    /// Draws the rows, marking the slot chosen, if any.
    void updateKids(std::optional<int> chosen);
    /// At the end of a touch, makes the slot's child the active one.
    void kidSelected(const engine::Touch& touch, int slot);

    std::optional<int> selectedKid;

private:
    void fadeAction(const engine::Touch& touch);
    static KidPickerHost* hostOf(const engine::SceneEvent& event);
};

} // namespace quillo
