#pragma once

#include "scenes/parentCorner/parent_corner_frame.hpp"

namespace quillo {

view::View sceneMoreAppsView();

/// The two sibling editions on one scrolling page, each with its store badge: the App Store's, or on
/// Android the Play Store's.
class SceneMoreAppsController : public ParentCornerController {
public:
    explicit SceneMoreAppsController(App& app);

    void postCreate(const engine::SceneEvent& event) override;

    /// A badge's answer to a phase of a touch: whether it claims the touch.
    bool storeBadgeTouched(const std::string& badge, engine::TouchPhase phase);
};

} // namespace quillo
