/*
 * Draws text from a texture that is kept between frames. Two results are cached: layout() makes
 * the first when it is asked for, and draw() has rasterize() paint the second from the ink of that
 * layout. The setters drop both through invalidate(), so several changes in a row cost one layout
 * and one painting.
 */
#include "engine/display/text.hpp"

#include "engine/display/stage.hpp"

namespace engine {
namespace {

// The screen's scale times a power of two: sharp at its usual size, and not redrawn at each step of a zoom.
double resolutionFor(double drawnScale, double screenScale) {
    // The 0.25 lets a texture stretch a little before the next doubling: a ratio of 1.15 gives
    // ceil(0.20 - 0.25) = 0 and keeps the screen's scale, while 1.5 gives ceil(0.58 - 0.25) = 1
    // and doubles it.
    const double octave = std::ceil(std::log2(drawnScale / screenScale) - 0.25);
    return screenScale * std::exp2(std::clamp(octave, -2.0, 2.0));
}

} // namespace

Text::Text(Stage& stage, std::string text, TextStyle style)
    : Node(stage), text_(std::move(text)), style_(std::move(style)) {}

void Text::setText(std::string text) {
    if (text != text_)
        invalidate();
    text_ = std::move(text);
}

void Text::setStyle(TextStyle style) {
    if (style != style_)
        invalidate();
    style_ = std::move(style);
}

Bounds Text::localBounds() const {
    const Size size = textSize();
    return anchored({size.width, boxHeight > 0 ? boxHeight : size.height});
}

void Text::draw(Painter& painter, const Placement& placement) {
    const Bounds box = localBounds();
    Transform toPixels = placement.toPixels * Transform::of({box.xMin, box.yMin});
    // Tested before the raster is, so that text out of sight is laid out but not painted.
    if (!painter.sees(toPixels(layout().ink())))
        return;

    const double scale = resolutionFor(toPixels.largestScale(), stage().screen().scale());
    if (scale != raster_.scale)
        rasterize(scale);
    if (toPixels.isUpright()) // Between two pixels it would blur.
        toPixels.origin = {std::round(toPixels.origin.x), std::round(toPixels.origin.y)};
    painter.quad(raster_.texture.get(), wholeTexture, raster_.area, {toPixels, placement.tint});
}

const TextLayout& Text::layout() const {
    if (!layout_)
        layout_ = stage().ports().typesetter.layOut(text_, style_);
    return *layout_;
}

void Text::rasterize(double scale) {
    constexpr double border = 2; // Clear pixels around the ink, for smooth edges when it is turned.
    Renderer& renderer = stage().ports().renderer;
    const Bounds ink = layout().ink();
    // Two of the borders are the clear pixels on either side; the other two leave room for
    // rounding the corner and the size.
    const double room = std::min(renderer.largestTextureSide(), 4096) - 4 * border;
    const double fitted = std::min(scale, room / std::max(ink.width(), ink.height()));

    // Where the corner of the box falls in the texture, in whole pixels. Ink from -1.5 at a scale
    // of 2 gives 2 + 3 = 5, and so starts at pixel 2.
    const Vec2 corner{border - std::floor(ink.xMin * fitted), border - std::floor(ink.yMin * fitted)};
    const Size pixels{std::ceil(corner.x + ink.xMax * fitted + border),
                      std::ceil(corner.y + ink.yMax * fitted + border)};
    const PixelSize size{static_cast<int>(pixels.width), static_cast<int>(pixels.height)};
    // Keeps the scale asked for, not the fitted one: draw() compares it with the next request, and
    // would otherwise paint oversized text again each time.
    raster_ = {renderer.makeTexture(layout().render(size, corner, fitted)),
               Bounds::at(-corner / fitted, {pixels.width / fitted, pixels.height / fitted}), scale};
}

void Text::invalidate() {
    layout_.reset();
    raster_ = {};
}

bool Text::describeLook(Look& look) const {
    describePlacement(look);
    look.add(text_, style_.font.families, style_.font.weight, style_.size, style_.width, style_.align,
             boxHeight);
    return true;
}

} // namespace engine
