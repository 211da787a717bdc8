#pragma once

#include "engine/core/geometry.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "lib/utils/time_util.hpp"

#include <span>

namespace quillo {

class Logger;

/// The offset that goes with these two is `b - a`.
constexpr double getDistanceBetweenSquared(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 offset = b - a;
    return offset.x * offset.x + offset.y * offset.y;
}
inline double getDistanceBetween(engine::Vec2 a, engine::Vec2 b) {
    return (b - a).length();
}

/// Unlike `std::clamp`, defined for a `low` above `high`: then it gives `high`.
template <class Number>
constexpr Number clamp(Number value, std::type_identity_t<Number> low, std::type_identity_t<Number> high) {
    return std::min(std::max(low, value), high);
}

/// Edges that only touch count.
constexpr bool doBoundsIntersect(const engine::Bounds& a, const engine::Bounds& b) {
    return a.intersects(b);
}

/// By the even-odd rule; the last corner joins the first.
bool isPointInPolygon(engine::Vec2 point, std::span<const engine::Vec2> polygon);

/// Of the lowest 32 bits.
constexpr std::uint32_t bxor(std::uint64_t a, std::uint64_t b) {
    return static_cast<std::uint32_t>(a ^ b);
}

/// Seeds the generator from the time of day and the app's clock.
void initRandom(engine::Random& random, WallTime wallClock, engine::Duration appClock, Logger& logger);

} // namespace quillo
