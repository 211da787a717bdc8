#include "engine/skeleton/skeleton_node.hpp"

#include "engine/display/painter.hpp"

namespace engine {

SkeletonNode::SkeletonNode(Stage& stage, std::shared_ptr<const SkeletonData> data)
    : Node(stage), skeleton(std::move(data)), cutouts_(skeleton.data().parts.size()) {}

void SkeletonNode::visitPictures(const std::function<void(Picture&)>& visit) const {
    // Parts mostly share one sheet: each picture is visited as often as it is used, which is harmless.
    for (const Cutout& cutout : cutouts_)
        if (cutout.picture)
            visit(*cutout.picture);
}

void SkeletonNode::setImage(std::size_t part, const PartImage& image) {
    cutouts_.at(part) = {image.sheet.picture, image.sheet.source(image.frame), image.takesFillColor};
    if (const double width = image.sheet.frames[image.frame].width(); width > 0)
        enlargement_ = std::max(enlargement_, skeleton.data().parts[part].bounds.width() / width);
}

bool SkeletonNode::containsPoint(Vec2 contentPoint) const {
    const auto toLocal = contentTransform().inverse();
    return toLocal && skeleton.containsPoint((*toLocal)(contentPoint));
}

void SkeletonNode::draw(Painter& painter, const Placement& placement) {
    // One scale for all parts: were each to choose its own copy of the sheet, the batch would break up.
    const double scale = placement.toPixels.largestScale() * enlargement_;
    skeleton.forEachPart([&](const ShownPart& shown) {
        const Cutout& cutout = cutouts_[shown.part];
        if (!cutout.picture)
            return;
        const Color color = fillColorOverride && cutout.takesFillColor
                                ? fillColorOverride->faded(shown.color.a)
                                : shown.color;
        painter.quad(&painter.textureOf(*cutout.picture, scale), cutout.source,
                     skeleton.data().parts[shown.part].bounds, placement * Placement{shown.transform, color});
    });
}

} // namespace engine
