/*
 * Poses one small robot and checks its bounds, its shown parts and its hits. Each rig is read from
 * the same text, posed() applies an animation at time 0, and expectBounds() or shown() looks at
 * the result. Pictures and polygons play different roles: the first make up the bounds and the
 * list of parts, the second decide hits.
 */
#include "engine/skeleton/skeleton.hpp"
#include "engine/skeleton/skeleton_reader.hpp"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;

// Regions, bones and polygons are all placed in the robot's own space, not relative to their
// bones. The slot "hat" has no part of its own name and stays empty until a skin fills it.
constexpr auto robot = R"({
    "regions": {"arm": [100, -10, 100, 20], "hand": [200, -20, 40, 40], "glove": [200, -30, 60, 60], "cap": [0, 0, 1, 1]},
    "bones": [{"name": "arm", "at": [100, 0]}, {"name": "hand", "parent": "arm", "at": [200, 0]}],
    "slots": ["arm", "hand", "hat", {"name": "grip", "bone": "hand"}],
    "polygons": {"grip": [[200, -20], [240, -20], [210, 0], [240, 20], [200, 20]]},
    "skins": {"winter": {"hand": "glove", "hat": "cap"}, "broken": {"arm": null}},
    "animations": {
        "reach": {"bones": {"arm": {"rotate": [[0, 90]], "scale": [[0, 2, 1]]}, "hand": {"translate": [[0, 10, 0]]}}},
        "vanish": {"slots": {"hand": {"color": [[0, "#ffffff00"]]}, "grip": {"attachment": [[0, null]]}}}}
})";

Skeleton posed(std::string_view animation, double scale = 1) {
    Skeleton skeleton(readSkeleton(robot, scale));
    Pose pose = skeleton.pose();
    // The animation's keys are at 0, so this gives its whole effect. The name must exist, as the
    // result is used unchecked.
    skeleton.data().findAnimation(animation)->apply(0ms, pose);
    skeleton.setPose(pose);
    return skeleton;
}

std::vector<std::string> shown(const Skeleton& skeleton) {
    std::vector<std::string> names;
    skeleton.forEachPart(
        [&](const ShownPart& part) { names.push_back(skeleton.data().parts[part.part].name); });
    return names;
}

void expectBounds(const Skeleton& skeleton, Bounds expected) {
    const Bounds actual = skeleton.bounds();
    for (const auto edge : {&Bounds::xMin, &Bounds::yMin, &Bounds::xMax, &Bounds::yMax})
        EXPECT_NEAR(actual.*edge, expected.*edge, 1e-9);
}

TEST(Skeleton, BonesMoveAboutTheirPivotsAndCarryTheirChildren) {
    Skeleton skeleton = posed("reach");
    // The arm, doubled and turned by 90 degrees about (100, 0), spans y 0 to 200. The hand starts
    // 100 + 10 along it and is 40 long, doubled to 220 to 300, and its width of 40 gives x 80 to
    // 120.
    expectBounds(skeleton, {80, 0, 120, 300});
    expectBounds(posed("reach", 0.5), {40, 0, 60, 150});

    skeleton.setFlipX(true);
    expectBounds(skeleton, {-120, 0, -80, 300});
    skeleton.setToSetupPose();
    // The setup pose brings the bones back but leaves the flip on.
    expectBounds(skeleton, {-240, -20, -100, 20});
}

TEST(Skeleton, ASkinReplacesPartsAndLeavesNothingOfTheSkinBefore) {
    Skeleton skeleton(readSkeleton(robot));
    EXPECT_THAT(shown(skeleton), ElementsAre("arm", "hand"));
    EXPECT_TRUE(skeleton.setSkin("winter"));
    EXPECT_FALSE(skeleton.setSkin("summer"));
    EXPECT_THAT(shown(skeleton), ElementsAre("arm", "glove", "cap"));
    skeleton.setSkin("broken");
    // The arm is emptied by null, the hand is itself again and the hat is gone.
    EXPECT_THAT(shown(skeleton), ElementsAre("hand"));
}

TEST(Skeleton, IsHitInsideThePolygonsItHoldsNow) {
    const Skeleton still(readSkeleton(robot));
    EXPECT_TRUE(still.containsPoint({205, 0}));
    EXPECT_FALSE(still.containsPoint({225, 0})) << "in the notch";
    EXPECT_FALSE(still.containsPoint({150, 0})) << "on a picture";

    // At full scale this is (100, 230), between the grip's back edge at 220 and the tip of its
    // notch at 240.
    EXPECT_TRUE(posed("reach", 0.5).containsPoint({50, 115}));
    EXPECT_FALSE(posed("reach").containsPoint({205, 0}));
    EXPECT_FALSE(posed("vanish").containsPoint({205, 0}));
}

TEST(Skeleton, TransparentPartsDoNotCountForItsBounds) {
    expectBounds(posed("vanish"), {100, -10, 200, 10});
}

} // namespace
} // namespace engine
