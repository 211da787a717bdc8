/*
 * Fits the content area into a window by the smaller of the two scales, and gives the visible area
 * in content units and in pixels.
 */
#include "engine/display/screen.hpp"

namespace engine {

Screen::Screen(PixelSize window)
    : window_{std::max(window.width, 1), std::max(window.height, 1)},
      scale_(std::min(window_.width / content.width, window_.height / content.height)) {}

Bounds Screen::visible() const {
    const double width = content.height * window_.width / window_.height;
    return Bounds::around(centre, {std::clamp(width, content.width, widest.width), content.height});
}

PixelRect Screen::viewport() const {
    const PixelRect pixels = pixelsWithin(toPixels()(visible()));
    return {pixels.x, pixels.y, std::max(pixels.width, 1), std::max(pixels.height, 1)};
}

Transform Screen::toPixels() const {
    return Transform::of(Vec2{window_.width / 2.0, window_.height / 2.0} - centre * scale_, 0,
                         {scale_, scale_});
}

PixelRect pixelsWithin(const Bounds& bounds) {
    // A pixel's centre lies half a pixel in: bounds from 0.5 to 2.5 give edges 0 and 2, so pixels
    // 0 and 1. Bounds that meet share no pixel.
    const auto edge = [](double at) { return static_cast<int>(std::ceil(at - 0.5)); };
    const int left = edge(bounds.xMin);
    const int top = edge(bounds.yMin);
    return {left, top, edge(bounds.xMax) - left, edge(bounds.yMax) - top};
}

} // namespace engine
