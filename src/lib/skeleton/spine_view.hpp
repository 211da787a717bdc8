#pragma once

#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton_node.hpp"
#include "lib/skeleton/spine_atlas_reader.hpp"

namespace quillo {

/// An animated character or prop. `SpineManager` makes it and keeps it moving.
class SpineView : public engine::SkeletonNode {
public:
    /// What a view is made of.
    struct Rig {
        std::string path;
        std::shared_ptr<const engine::SkeletonData> data;
        AtlasInfo atlasInfo;
        std::vector<engine::ImageSheet> imageSheets; ///< One for each page of the atlas.
    };

    SpineView(engine::Stage& stage, Logger& logger, Rig rig);

    const std::string path;
    const AtlasInfo atlasInfo;
    const std::vector<engine::ImageSheet> imageSheets;
    const AtlasRegions imageSheetFrames; ///< Over all pages; of two with one name, the later.

    engine::AnimationState animationState;
    engine::MixTable& animationStateData = animationState.mixes;

    /// While false the view keeps its pose, though its animations run on.
    bool animationEnabled = true;
    void enableAnimation(bool enabled) { animationEnabled = enabled; }

    /// Whether the track's current animation has this name, also once it has ended without a loop.
    bool isPlaying(int track, std::string_view animation) const;

    /// Tints every part whose name does not contain "nocolor".
    void setFillColor(double r, double g, double b) { fillColorOverride = engine::Color{r, g, b}; }

    /// Nothing when the atlas has no region for the part.
    std::optional<engine::PartImage> createImage(std::string_view part) const;

    /// Safe inside the view's own animation callbacks. Removing a group above the view does the same.
    void destroy() { remove(); }

private:
    void onRemoved() override;
};

} // namespace quillo
