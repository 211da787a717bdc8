/*
 * Shows a picture or one frame of a sheet with as little painting as it can. While covers are
 * gathered, an opaque upright image reports the box it hides; when drawn, it asks the painter
 * which part of itself is still uncovered. What remains is painted as a flat color, a whole
 * picture or a frame cut from the texture.
 */
#include "engine/display/image.hpp"

#include "engine/display/painter.hpp"
#include "engine/display/stage.hpp"

namespace engine {

// In a picture of 200 by 100, a frame from (50, 0) to (100, 50) becomes (0.25, 0) to (0.5, 0.5). A
// missing picture counts as 1 by 1, and a frame number out of range throws.
Bounds ImageSheet::source(std::size_t frame) const {
    const Size whole = picture ? picture->size() : Size{1, 1};
    return Transform::of({}, 0, {1 / whole.width, 1 / whole.height})(frames.at(frame));
}

Image::Image(Stage& stage, const std::string& resourceName, std::optional<Size> size)
    : Node(stage), picture_(stage.pictures().get(resourceName)), source_(wholeTexture) {
    this->size = size.value_or(picture_ ? picture_->size() : Size{});
}

Image::Image(Stage& stage, const ImageSheet& sheet, std::size_t frame)
    : Node(stage),
      size(sheet.frames.at(frame).size()),
      picture_(sheet.picture),
      source_(sheet.source(frame)) {}

// Only an upright image fills its upright bounds; a turned one would leave the corners bare.
bool Image::coversOpaquely(const Transform& toPixels, const Bounds& pixels) const {
    const bool upright = toPixels.xAxis.y == 0 && toPixels.yAxis.x == 0;
    return picture_ && picture_->isOpaque() && isVisible && alpha >= 1 && tint.a >= 1 && upright &&
           toPixels(localBounds()).intersection(pixels) == pixels;
}

// Visibility isn't tested here: a group skips hidden children and puts their alpha into the
// placement's tint beforehand.
void Image::addCovers(Painter& painter, const Placement& placement) const {
    const Transform& toPixels = placement.toPixels;
    if (picture_ && picture_->isOpaque() && placement.tint.a >= 1 && toPixels.xAxis.y == 0 &&
        toPixels.yAxis.x == 0)
        painter.addCover(*this, toPixels(localBounds()));
}

void Image::draw(Painter& painter, const Placement& placement) {
    const Bounds box = localBounds();
    if (!picture_ || !painter.sees(placement.toPixels(box)))
        return;
    stage().pictures().land(*picture_); // What it is made of is known once it has landed.
    // No value means that the image is drawn whole; an empty part means that nothing of it would
    // show.
    if (const auto part = painter.uncovered(*this, placement.toPixels(box))) {
        // Opaque pictures drawn after it paint over the rest.
        if (part->width > 0 && part->height > 0)
            painter.clipped({static_cast<double>(part->x), static_cast<double>(part->y),
                             static_cast<double>(part->x + part->width),
                             static_cast<double>(part->y + part->height)},
                            [&] { drawWhole(painter, placement); });
        return;
    }
    drawWhole(painter, placement);
}

void Image::drawWhole(Painter& painter, const Placement& placement) {
    const Bounds box = localBounds();
    // Window pixels per unit of the picture, on the axis that needs more. Half of a picture 200
    // wide, shown 100 wide at double scale, gives 200 / (0.5 * 200) = 2.
    const double scale = std::max(
        placement.toPixels.xAxis.length() * size.width / (source_.width() * picture_->size().width),
        placement.toPixels.yAxis.length() * size.height / (source_.height() * picture_->size().height));
    if (const auto plain = picture_->plainColor()) { // Such as the veil behind a popup: no texels to read.
        const Placement flat{placement.toPixels, placement.tint * *plain};
        painter.quad(nullptr, wholeTexture, box, flat, flat.tint.a >= 1 ? Blend::replace : Blend::over);
        return;
    }
    if (source_ == wholeTexture) {
        painter.picture(*picture_, scale, box, placement);
        return;
    }
    // Nothing beneath an opaque frame shows through, so it can replace instead of blend.
    const bool opaque = picture_->isOpaque() && placement.tint.a >= 1;
    painter.quad(&painter.textureOf(*picture_, scale), source_, box, placement,
                 opaque ? Blend::replace : Blend::over);
}

} // namespace engine
