#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"

namespace quillo {

view::View popSpinnerView();

/// Turns while a request is out. Whoever showed it closes it.
class PopSpinnerController : public SceneController {
public:
    static constexpr engine::Duration turnTime{2400}; ///< For two turns.

    using SceneController::SceneController;

    void postShow(const engine::SceneEvent& event) override;
    void postHide(const engine::SceneEvent& event) override;

private:
    engine::Ticket rotationTrans_;
};

} // namespace quillo
