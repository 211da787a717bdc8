#pragma once

#include "scenes/parentCorner/parent_corner_frame.hpp"

namespace quillo {

view::View sceneSupportView();

/// Help and the fine print: rate the app, write to support, read the privacy policy or the terms.
class SceneSupportController : public ParentCornerController {
public:
    explicit SceneSupportController(App& app);

    void postCreate(const engine::SceneEvent&) override { repositionCornerElements(); }
    void postShow(const engine::SceneEvent& event) override;

    /// Addressed to the support address of the language, with what support asks first below room to write.
    void sendFeedback();
    engine::Mail feedbackMail() const;
};

} // namespace quillo
