#pragma once

#include "engine/display/image.hpp"
#include "engine/skeleton/skeleton.hpp"

namespace engine {

/// The picture of one part of a rig.
struct PartImage {
    ImageSheet sheet;
    std::size_t frame = 0;
    bool takesFillColor = true;
};

/// Shows a skeleton as it is posed, with the rig's origin at its position. Parts that share a sheet are
/// drawn as one batch.
class SkeletonNode : public Node {
public:
    /// Shows nothing until its parts are given their images.
    SkeletonNode(Stage& stage, std::shared_ptr<const SkeletonData> data);

    Skeleton skeleton;

    /// Replaces the slots' colours, but not their alpha.
    std::optional<Color> fillColorOverride;

    /// Whether one of the skeleton's bounding polygons covers a point of the screen.
    bool containsPoint(Vec2 contentPoint) const;

    Bounds localBounds() const override { return skeleton.bounds(); }
    void visitPictures(const std::function<void(Picture&)>& visit) const override;

protected:
    void setImage(std::size_t part, const PartImage& image);

private:
    struct Cutout {
        std::shared_ptr<Picture> picture;
        Bounds source;
        bool takesFillColor = true;
    };

    void draw(Painter& painter, const Placement& placement) override;

    std::vector<Cutout> cutouts_; ///< By part.
    double enlargement_ = 0;      ///< From a sheet's units to the rig's, of the part that is stretched most.
};

} // namespace engine
