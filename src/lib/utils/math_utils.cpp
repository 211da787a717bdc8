/*
 * Tests whether a point lies in a polygon and seeds a random generator from two clocks.
 */
#include "lib/utils/math_utils.hpp"

#include "lib/utils/logger.hpp"

namespace quillo {

bool isPointInPolygon(engine::Vec2 point, std::span<const engine::Vec2> polygon) {
    bool inside = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const engine::Vec2 a = polygon[i];
        const engine::Vec2 b = i == 0 ? polygon.back() : polygon[i - 1];
        // An edge counts when its ends lie on different sides of the point's height. A level edge
        // therefore drops out here, which keeps `b.y - a.y` below from being a zero divisor.
        const bool spansHeight = (point.y < a.y) != (point.y < b.y);
        if (spansHeight && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

void initRandom(engine::Random& random, WallTime wallClock, engine::Duration appClock, Logger& logger) {
    const std::int64_t seed = unixSeconds(wallClock) + static_cast<std::int64_t>(appClock.count());
    random.seed(seed);
    logger.print("castle", "RANDOMSEED mathUtils", seed);
}

} // namespace quillo
