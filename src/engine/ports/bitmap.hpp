/*
 * Holds pictures as plain values: a size, and one flat vector of premultiplied pixels, row after
 * row. The constructor sizes the vector from width times height, and `at` finds a pixel by the
 * same width, so the two fields must change together.
 */
#pragma once

#include "engine/core/color.hpp"

#include <cstdint>
#include <vector>

namespace engine {

struct PixelSize {
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(PixelSize, PixelSize) = default;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

/// Premultiplied: the colour channels are already scaled by alpha.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    static Pixel of(Color color);
    Color color() const;

    friend constexpr bool operator==(Pixel, Pixel) = default;
};

/// Rows of pixels from the top, without padding.
struct Bitmap {
    Bitmap() = default;
    explicit Bitmap(PixelSize size, Pixel fill = {})
        : size(size), pixels(static_cast<std::size_t>(size.width) * size.height, fill) {}

    // At a width of 10, (3, 2) is element 2 * 10 + 3 = 23. Neither coordinate is checked.
    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * size.width + x]; }
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * size.width + x]; }
    bool isOpaque() const;

    PixelSize size;
    std::vector<Pixel> pixels;
};

} // namespace engine
