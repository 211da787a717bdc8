/*
 * Colour values that can be built, tinted and blended at compile time; nothing is clamped, so
 * results can leave the range.
 */
#pragma once

#include <cstdint>

namespace engine {

/// Fractions from 0 to 1, not premultiplied. White unless said otherwise, which as a tint changes nothing.
struct Color {
    double r = 1;
    double g = 1;
    double b = 1;
    double a = 1;

    static constexpr Color bytes(int r, int g, int b, int a = 255) {
        return {r / 255.0, g / 255.0, b / 255.0, a / 255.0};
    }
    // Red is the highest of three bytes: 0xff8000 gives r 1, g about 0.502 and b 0. Higher bits
    // are masked away and alpha stays 1.
    static constexpr Color hex(std::uint32_t rgb) {
        return {(rgb >> 16 & 0xff) / 255.0, (rgb >> 8 & 0xff) / 255.0, (rgb & 0xff) / 255.0};
    }

    constexpr Color faded(double alpha) const { return {r, g, b, a * alpha}; }

    friend constexpr bool operator==(Color, Color) = default;
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
};

// From 0 to 1, t 0.25 gives 0.25; t beyond 1 overshoots.
constexpr Color mix(Color from, Color to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

namespace colors {
inline constexpr Color white{1, 1, 1};
inline constexpr Color black{0, 0, 0};
inline constexpr Color clear{0, 0, 0, 0};
} // namespace colors

} // namespace engine
