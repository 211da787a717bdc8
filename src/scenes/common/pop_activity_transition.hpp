#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"

namespace quillo {

/// With a `transition` the overlay makes that one fade and stays until its caller closes it. Without, it
/// fades to white, runs `switchCallback`, fades back and closes itself.
struct PopActivityTransitionParams {
    enum class Fade { fadeIn, fadeOut };

    struct Transition {
        Fade fade = Fade::fadeIn;
        engine::Callback onComplete;
    };

    engine::Callback switchCallback;
    std::optional<Transition> transition;
};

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
