#pragma once

#include "application/activity_transition.hpp"
#include "application/scene_controller.hpp"
#include "application/view.hpp"

namespace quillo {

view::View popActivityTransitionView();

/// The white layer that hides a change of worlds. Its caller has switched its input off and waits for the
/// callback, so that comes on time even when the back key has closed the overlay.
class PopActivityTransitionController : public SceneController {
public:
    static constexpr engine::Duration transitionTime{150};

    using SceneController::SceneController;

    void postShow(const engine::SceneEvent& event) override;
    void postHide(const engine::SceneEvent& event) override;

private:
    void begin();
    void fade(const engine::Handle<engine::Node>& background, double from, double to, engine::Callback then);

    std::optional<PopActivityTransitionParams> waiting_;
};

} // namespace quillo
