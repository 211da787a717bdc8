#pragma once

#include "application/scene_controller.hpp"
#include "application/view.hpp"
#include "scenes/common/popups.hpp"

namespace quillo {

view::View popErrorView();

/// Shows a finished message. While it is up it hides what the screen beneath names as its `restoreOverlay`.
class PopErrorController : public SceneController {
public:
    static constexpr engine::Duration restoreDelay{10};

    explicit PopErrorController(App& app);

    void postShow(const engine::SceneEvent& event) override;
    void postHide(const engine::SceneEvent& event) override;

private:
    engine::Handle<engine::Node> restoreOverlayOf(const engine::SceneEvent& event) const;

    engine::Callback closeCallback_;
};

} // namespace quillo
