#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"

namespace quillo {

view::View sceneWelcomeView();

/// The first sight of a family that has no parent record: the ways into the sign-up, the sign-in and the
/// privacy policy. Every show starts the forms behind it empty, so a new family never finds old typing.
class SceneWelcomeController : public SceneController {
public:
    explicit SceneWelcomeController(App& app);

    void preShow(const engine::SceneEvent& event) override;
};

} // namespace quillo
