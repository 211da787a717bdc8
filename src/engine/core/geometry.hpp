/*
 * Plane geometry on plain values: points, sizes, upright rectangles and affine maps. Rectangles
 * are stored as their extremes, so joining and cutting are mins and maxes, and emptiness is simply
 * a minimum beyond its maximum. Maps are built on `direction`, which applies the two axes without
 * the origin; points, rectangles, composition and inversion go through it.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace engine {

/// A point or an offset; y grows downwards.
struct Vec2 {
    double x = 0;
    double y = 0;

    double length() const { return std::sqrt(x * x + y * y); }

    friend constexpr bool operator==(Vec2, Vec2) = default;
    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator-(Vec2 a) { return {-a.x, -a.y}; }
    friend constexpr Vec2 operator*(Vec2 a, double k) { return {a.x * k, a.y * k}; }
    friend constexpr Vec2 operator/(Vec2 a, double k) { return {a.x / k, a.y / k}; }
};

struct Size {
    double width = 0;
    double height = 0;

    friend constexpr bool operator==(Size, Size) = default;
};

constexpr double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

/// An upright rectangle. One that is left at its defaults is empty, and grows with `include`.
struct Bounds {
    // The extremes start inside out, so the first point included replaces all four.
    double xMin = std::numeric_limits<double>::infinity();
    double yMin = std::numeric_limits<double>::infinity();
    double xMax = -std::numeric_limits<double>::infinity();
    double yMax = -std::numeric_limits<double>::infinity();

    static constexpr Bounds at(Vec2 topLeft, Size size) {
        return {topLeft.x, topLeft.y, topLeft.x + size.width, topLeft.y + size.height};
    }
    static constexpr Bounds around(Vec2 centre, Size size) {
        return at({centre.x - size.width / 2, centre.y - size.height / 2}, size);
    }

    // Equal extremes are not empty: a single point is a rectangle of size zero. Written as a
    // negation so that a NaN edge counts as empty too.
    constexpr bool empty() const { return !(xMin <= xMax && yMin <= yMax); }
    constexpr double width() const { return empty() ? 0 : xMax - xMin; }
    constexpr double height() const { return empty() ? 0 : yMax - yMin; }
    constexpr Size size() const { return {width(), height()}; }
    // Needs a rectangle that is not empty; at the defaults, opposite infinities add up to NaN.
    constexpr Vec2 centre() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }

    /// Edges count, here and in `intersects`.
    constexpr bool contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    constexpr bool intersects(const Bounds& other) const { return !intersection(other).empty(); }

    // Rectangles that lie apart give an inside-out result: 0 to 10 with 20 to 30 gives 20 to 10,
    // which `empty` recognises.
    constexpr Bounds intersection(const Bounds& other) const {
        return {std::max(xMin, other.xMin), std::max(yMin, other.yMin), std::min(xMax, other.xMax),
                std::min(yMax, other.yMax)};
    }
    // A negative amount shrinks, and can leave it empty: 0 to 10 grown by -6 is 6 to 4.
    constexpr Bounds grown(double by) const { return {xMin - by, yMin - by, xMax + by, yMax + by}; }

    constexpr void include(Vec2 p) { include(Bounds{p.x, p.y, p.x, p.y}); }
    constexpr void include(const Bounds& other) {
        // An empty rectangle may still have finite edges. Without this check, including 20 to 10
        // would stretch 0 to 5 into 0 to 10.
        if (!other.empty())
            *this = {std::min(xMin, other.xMin), std::min(yMin, other.yMin), std::max(xMax, other.xMax),
                     std::max(yMax, other.yMax)};
    }

    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

/// An affine map: where the unit vectors and the origin land.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    /// Scales, then turns clockwise, then moves.
    static Transform of(Vec2 position, double degrees = 0, Vec2 scale = {1, 1}) {
        if (degrees == 0)
            return {{scale.x, 0}, {0, scale.y}, position};
        const double cos = std::cos(radians(degrees));
        const double sin = std::sin(radians(degrees));
        // As y grows downwards, this turns clockwise: at 90 degrees the x axis lands at about (0,
        // 1), which is down.
        return {Vec2{cos, sin} * scale.x, Vec2{-sin, cos} * scale.y, position};
    }

    constexpr Vec2 operator()(Vec2 p) const { return direction(p) + origin; }
    // For offsets and axes, which a move must not change.
    constexpr Vec2 direction(Vec2 d) const { return xAxis * d.x + yAxis * d.y; }

    /// The smallest upright rectangle around the mapped one.
    constexpr Bounds operator()(const Bounds& b) const {
        // After a turn any corner may be the extreme one, so all four are mapped. An empty
        // rectangle stays empty, and its infinities never reach the multiplication, where times
        // zero they would give NaN.
        Bounds mapped;
        if (!b.empty())
            for (Vec2 corner : {Vec2{b.xMin, b.yMin}, {b.xMax, b.yMin}, {b.xMax, b.yMax}, {b.xMin, b.yMax}})
                mapped.include((*this)(corner));
        return mapped;
    }

    /// `inner` first, then this.
    constexpr Transform operator*(const Transform& inner) const {
        return {direction(inner.xAxis), direction(inner.yAxis), (*this)(inner.origin)};
    }

    /// Nothing when the map flattens the plane.
    constexpr std::optional<Transform> inverse() const {
        const double determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
        if (determinant == 0)
            return std::nullopt;
        Transform back{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant, {}};
        // Undoes the move in the coordinates of the inverse, so the axes must be set first. With
        // scale 2 and origin (10, 0), the inverse has scale 0.5 and origin (-5, 0): 3 maps to 16,
        // and 16 back to 8 - 5 = 3.
        back.origin = -back.direction(origin);
        return back;
    }

    // Compares exactly, so a turn of 360 degrees does not pass: its sine is not quite zero in
    // floating point.
    constexpr bool isUpright() const { return xAxis.y == 0 && yAxis.x == 0; }
    double largestScale() const { return std::max(xAxis.length(), yAxis.length()); }
};

} // namespace engine
