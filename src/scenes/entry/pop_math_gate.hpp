#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"

namespace quillo {

/// With a destination a right answer goes there; otherwise it calls `onComplete`, which closes the gate.
struct PopMathGateParams {
    std::string destinationScene;
    engine::Callback onComplete;
};

view::View popMathGateView();

/// Keeps small children out: a product of two factors from 2 to 9, typed as the plain number. A wrong
/// answer, or none, just closes the gate.
class PopMathGateController : public SceneController {
public:
    static constexpr int smallest = 2;
    static constexpr int largest = 9;

    explicit PopMathGateController(App& app);

    void postShow(const engine::SceneEvent& event) override;

    int varA = 0;
    int varB = 0;
    std::string destinationScene;
    engine::Callback onComplete;

    /// Also the screenshot tour's way in: it reads the factors and hands in the product.
    void checkAnswer(const std::string& answer);
};

} // namespace quillo
