/*
 * Converts colours to pixels of 8 bits a channel, with the colour already multiplied by alpha, and
 * back.
 */
#include "engine/ports/bitmap.hpp"

#include <algorithm>

namespace engine {
namespace {

// Written so that a NaN comes out as 0.
double saturate(double value) {
    return value > 0 ? std::min(value, 1.0) : 0;
}

} // namespace

Pixel Pixel::of(Color color) {
    const double alpha = saturate(color.a);
    const auto byte = [alpha](double channel) {
        // Adding 0.5 rounds: full red at alpha 0.5 gives 128 for both red and alpha.
        return static_cast<std::uint8_t>(saturate(channel) * alpha * 255 + 0.5); // NOLINT: never negative
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(1)};
}

Color Pixel::color() const {
    // Avoids dividing by zero; the colour of a clear pixel is lost.
    if (a == 0)
        return colors::clear;
    const double alpha = a;
    return {r / alpha, g / alpha, b / alpha, alpha / 255};
}

// True for a bitmap without pixels.
bool Bitmap::isOpaque() const {
    return std::all_of(pixels.begin(), pixels.end(), [](Pixel pixel) { return pixel.a == 255; });
}

} // namespace engine
