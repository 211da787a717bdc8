/*
 * Gives tests readable failure messages and tolerant comparisons for colours and points. The
 * printers sit in namespace engine because GoogleTest finds PrintTo by argument-dependent lookup,
 * in the namespace of the printed type.
 */
#pragma once

#include "engine/core/color.hpp"
#include "engine/core/geometry.hpp"

#include <gmock/gmock.h>

namespace engine {

inline void PrintTo(const Color& c, std::ostream* out) {
    *out << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

inline void PrintTo(const Vec2& p, std::ostream* out) {
    *out << '(' << p.x << ", " << p.y << ')';
}

inline void PrintTo(const Bounds& b, std::ostream* out) {
    *out << '(' << b.xMin << ", " << b.yMin << ")-(" << b.xMax << ", " << b.yMax << ')';
}

} // namespace engine

namespace support {

inline constexpr engine::Color red{1, 0, 0};
inline constexpr engine::Color green{0, 1, 0};
inline constexpr engine::Color blue{0, 0, 1};

// Alpha is left out of the comparison. With the default tolerance, (0.99, 0.01, 0) looks like red
// and (0.97, 0, 0) does not.
inline testing::Matcher<engine::Color> looksLike(engine::Color wanted, double tolerance = 0.02) {
    const auto near = [&](auto channel) {
        return testing::Field(channel, testing::DoubleNear(wanted.*channel, tolerance));
    };
    return testing::AllOf(near(&engine::Color::r), near(&engine::Color::g), near(&engine::Color::b));
}

// Each axis is checked by itself, so the tolerance is a square around the point, not a circle.
inline testing::Matcher<engine::Vec2> isNear(engine::Vec2 wanted, double tolerance = 1e-6) {
    const auto near = [&](auto axis) {
        return testing::Field(axis, testing::DoubleNear(wanted.*axis, tolerance));
    };
    return testing::AllOf(near(&engine::Vec2::x), near(&engine::Vec2::y));
}

} // namespace support
