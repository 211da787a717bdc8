/*
 * Checks the tables behind the colouring game without playing it: layouts must fit the page, and
 * poses must have usable sample points. A layout is reached in steps: trials() gives the names for
 * a level, levels() turns a name into its creatures, and poseOf() finds the picture for each. A
 * bare driver is enough, since only the outline pictures are loaded, to learn their sizes.
 */
#include "activities/fishy/creature_settings.hpp"
#include "activities/fishy/fishy_levels.hpp"
#include "activities/fishy/sample_points.hpp"
#include "engine/display/image.hpp"
#include "lib/utils/asset_folders.hpp"
#include "support/driver.hpp"

#include <gmock/gmock.h>

#include <set>

namespace {

using namespace quillo;
using namespace quillo::fishy;
using namespace support;
using namespace testing;

TEST(ColouringLevels, EveryLayoutFitsItsPage) {
    Driver driver;
    // The size is copied before remove, since image is a reference to the node that goes away.
    const auto outlineSize = [&](const Pose& pose) {
        auto& image = driver.root().add<engine::Image>(assets::imgDir + pose.outline);
        const engine::Size size = image.size;
        image.remove();
        return size;
    };
    const engine::Bounds page = engine::Bounds::at({0, 0}, engine::Screen::content);
    const engine::Bounds backButton = engine::Bounds::at({0, 0}, {220, 220});

    ASSERT_THAT(trials(), SizeIs(45));
    std::set<std::string> seen;
    for (std::size_t level = 1; level <= trials().size(); ++level) {
        // Levels count from 1 and rows from 0. The first five levels have one trial, the others
        // three.
        EXPECT_THAT(trials()[level - 1], SizeIs(level <= 5 ? 1 : 3));
        for (const std::string& name : trials()[level - 1]) {
            SCOPED_TRACE(name);
            const FishyLayout& layout = levels().at(name);
            EXPECT_GE(layout.characters.size(), 3u);
            std::vector<engine::Bounds> boxes;
            for (const CreatureRecord& creature : layout.characters) {
                seen.insert(creature.type + std::to_string(creature.poseIndex));
                const Pose* pose = poseOf(creature.type, creature.poseIndex);
                ASSERT_TRUE(pose) << creature.type;
                // poseOf clamps an index that is too high and still returns a pose, so the index
                // itself has to be checked.
                ASSERT_LE(creature.poseIndex,
                          static_cast<int>(characterSettings().at(creature.type).poses.size()));
                const engine::Size size = outlineSize(*pose);
                // A layout's scale applies to twice the picture's size: 500 wide at 0.226 shows as
                // 226. Positions are shares of the page.
                const engine::Size shown{size.width * 2 * creature.scale, size.height * 2 * creature.scale};
                const engine::Bounds box = engine::Bounds::around(
                    {creature.x * engine::Screen::content.width, creature.y * engine::Screen::content.height},
                    shown);
                EXPECT_TRUE(page.contains({box.xMin, box.yMin}) && page.contains({box.xMax, box.yMax}))
                    << creature.type << " lies beyond the page";
                EXPECT_TRUE(box.intersection(backButton).empty())
                    << creature.type << " under the back button";
                // The pictures' clear corners may touch; what they show may not.
                const engine::Bounds drawn = box.grown(-10);
                // Each box is held against those before it, which tests every pair once.
                for (const engine::Bounds& other : boxes)
                    EXPECT_TRUE(drawn.intersection(other).empty()) << creature.type << " on another creature";
                boxes.push_back(drawn);
            }
        }
    }
    EXPECT_EQ(seen.size(), 15u) << "every pose comes in";
    // 5 levels of one trial and 40 of three make 5 + 120 = 125, so there are as many layouts as
    // trials.
    EXPECT_EQ(levels().size(), 125u);

    // The layouts that are given.
    const auto& first = levels().at("1_1").characters;
    ASSERT_THAT(first, SizeIs(3));
    EXPECT_EQ(first[0].type, "circle");
    // The table holds 1430 / 2048, about 0.698, and not the units themselves.
    EXPECT_DOUBLE_EQ(first[0].x * 2048, 1430);
    EXPECT_DOUBLE_EQ(first[0].y * 1536, 620);
    EXPECT_DOUBLE_EQ(first[2].scale, 0.226);
    EXPECT_TRUE(first[2].faceRight);
    EXPECT_THAT(levels().at("6_1").characters, SizeIs(4));
}

TEST(ColouringLevels, EveryPoseHasItsSamplePoints) {
    // A pose whose points are not listed here makes counts.at throw, so a new one needs its row.
    const std::map<std::string, std::size_t> counts{
        {"circleOutline", 18},  {"squareOutline", 23}, {"triangleOutline", 19}, {"sharkOutline", 23},
        {"dolphinOutline", 20}, {"marlinOutline", 24}, {"seahorseOutline", 18}, {"starfishOutline", 30},
        {"eelOutline1", 20},    {"eelOutline2", 22},   {"eelOutline3", 26},     {"eelOutline4", 24},
        {"octoOutline", 24},    {"octoOutline2", 23},  {"octoOutline3", 18}};
    for (const auto& [type, settings] : characterSettings())
        for (const Pose& pose : settings.poses) {
            const auto& points = samplePoints(pose.samplePoints);
            EXPECT_EQ(points.size(), counts.at(pose.samplePoints)) << pose.samplePoints;
            for (const engine::Vec2 point : points) {
                // Points are shares of the outline's box, strictly inside it, so that none sits on
                // the edge.
                EXPECT_GT(point.x, 0);
                EXPECT_LT(point.x, 1);
                EXPECT_GT(point.y, 0);
                EXPECT_LT(point.y, 1);
            }
        }
    EXPECT_NEAR(samplePoints("eelOutline1").front().x, 0.859375, 1e-3);
    EXPECT_EQ(poseOf("octo", 2)->spineOffset, (engine::Vec2{-150, 0}));
    EXPECT_TRUE(poseOf("eel", 3)->noTurning);
    EXPECT_FALSE(poseOf("shark", 1)->noTurning);
    EXPECT_EQ(poseOf("eel", 9)->samplePoints, "eelOutline4") << "clamped";
}

} // namespace
