/*
 * Checks isPointInPolygon on a concave outline and clamp with crossed limits.
 */
#include "lib/utils/math_utils.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

TEST(MathUtils, PolygonMayBeConcave) {
    const engine::Vec2 arrow[] = {{0, 0}, {10, 5}, {0, 10}, {4, 5}};
    EXPECT_TRUE(isPointInPolygon({6, 5}, arrow));
    EXPECT_TRUE(isPointInPolygon({3, 2}, arrow));
    // This point lies in the notch, left of the inward corner at (4, 5).
    EXPECT_FALSE(isPointInPolygon({2, 5}, arrow));
    EXPECT_FALSE(isPointInPolygon({1, 2}, arrow));
    EXPECT_FALSE(isPointInPolygon({0, 0}, {}));
}

TEST(MathUtils, ClampPrefersTheHighLimit) {
    EXPECT_EQ(clamp(-1.5, 0, 3), 0);
    EXPECT_EQ(clamp(4, 5, 3), 3);
}

} // namespace
} // namespace quillo
