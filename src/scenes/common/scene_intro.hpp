#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"

namespace quillo {

view::View sceneIntroView();

/// Plays the film with which every launch begins, then lets the navigation choose the first screen.
class SceneIntroController : public SceneController {
public:
    /// Counted from the app's start. Until then a touch does not skip the film.
    static constexpr engine::Duration skippableAfter{3000};

    using SceneController::SceneController;

    void postCreate(const engine::SceneEvent& event) override;
    void postShow(const engine::SceneEvent& event) override;
    void postHide(const engine::SceneEvent& event) override;

private:
    bool touchAction(const engine::Touch& touch);
    void completeVideo();
    void removeVideo();

    engine::Ticket touches_;
};

} // namespace quillo
