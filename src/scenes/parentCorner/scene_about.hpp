#pragma once

#include "scenes/parentCorner/parent_corner_frame.hpp"

namespace quillo {

view::View sceneAboutView();

/// The entry of the parent corner: one long page on this edition, the science behind its activities, the
/// heart of the family and the maker. It silences the music, which no parent-corner screen starts again.
class SceneAboutController : public ParentCornerController {
public:
    /// Where the maker's page leads, with the referral that tells it where the visitor came from.
    static constexpr std::string_view makerPage = "https://vendarix.example.org/?ref=quillo-about";

    explicit SceneAboutController(App& app);

    void postCreate(const engine::SceneEvent& event) override;
    void preShow(const engine::SceneEvent& event) override;
};

} // namespace quillo
