#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"
#include "scenes/common/popups.hpp"

namespace quillo {

view::View popConfirmationView();

/// Asks its one fixed question. Confirm runs the caller's work behind the spinner; the back key runs nothing.
class PopConfirmationController : public SceneController {
public:
    explicit PopConfirmationController(App& app);

    void postShow(const engine::SceneEvent& event) override;

private:
    void close(const engine::Callback& then, bool behindSpinner);

    engine::Callback closeCallback_;
    engine::Callback cancelCallback_;
};

} // namespace quillo
