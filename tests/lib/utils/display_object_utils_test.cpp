#include "engine/display/shapes.hpp"
#include "lib/utils/display_object_utils.hpp"
#include "support/driver.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

TEST(DisplayObjectUtils, SortsLowerChildrenToTheFrontAndReversesEqualOnes) {
    support::Driver driver;
    auto& group = driver.root().add<engine::Group>();
    for (const auto& [name, y] : {std::pair{"a", 300}, {"b", 100}, {"c", 200}, {"d", 100}}) {
        auto& child = group.add<engine::Group>();
        child.name = name;
        child.y = y;
    }
    sortGroup(group, [](const auto& a, const auto& b) { return a.y > b.y; });

    std::string backToFront;
    for (const auto& child : group.children())
        backToFront += child->name;
    EXPECT_EQ(backToFront, "dbca");
}

TEST(DisplayObjectUtils, HitsOnlyStrictlyInsideTheBoundsOnScreen) {
    support::Driver driver;
    auto& group = driver.root().add<engine::Group>();
    group.moveTo({100, 200});
    const auto& box = group.add<engine::Rect>(engine::Size{20, 40});

    EXPECT_TRUE(hitTestEvent(box, {.position = {109, 219}}));
    for (const engine::Vec2 edge : {engine::Vec2{90, 200}, {110, 200}, {100, 180}, {100, 220}})
        EXPECT_FALSE(hitTestEvent(box, {.position = edge}));
}

} // namespace
} // namespace quillo
