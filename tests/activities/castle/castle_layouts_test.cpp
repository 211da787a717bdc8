/*
 * Checks the castle layouts that ship with the game, and the order and places in which their
 * blocks are built. The first test walks through all the levels and holds each layout to limits of
 * size, shape and growth, gathering the images used so that it can look for their files at the
 * end. The second pins down exact results for a few layouts, block names and grid sizes.
 */
#include "activities/castle/castle_layouts.hpp"

#include <gmock/gmock.h>

#include <filesystem>
#include <set>

namespace {

using namespace quillo::castle;
using namespace testing;

TEST(CastleLayouts, EveryLayoutKeepsTheLimits) {
    const CastleSettings settings;
    const auto& levels = levelLayoutsPerLevel();
    ASSERT_THAT(levels, SizeIs(15));
    std::set<std::string> used;
    int layouts = 0;
    int lastRows = 0;
    for (std::size_t level = 1; level <= levels.size(); ++level) {
        // One layout for each of levels 1 to 3 and two for each of the other twelve: 3 + 24 makes
        // the 27 expected below.
        EXPECT_THAT(levels[level - 1], SizeIs(level <= 3 ? 1 : 2));
        for (const std::string& key : levels[level - 1]) {
            SCOPED_TRACE(key);
            ++layouts;
            const CastleLayout& layout = levelLayouts().at(key);
            EXPECT_LE(layout.rows(), 8) << "taller castles leave the screen at the win";
            EXPECT_LE(layout.columns(), 7) << "wider ones leave it while they are built";
            // Rows of equal length, so that a layout is a full rectangle.
            for (const auto& row : layout.blocks)
                EXPECT_THAT(row, SizeIs(layout.columns()));
            const auto reading = readingOrder(layout);
            for (std::size_t i = 0; i < reading.size(); ++i) {
                // The name without the mirroring, so a block and its flipped twin count as one
                // image.
                used.insert(blockImage(reading[i].type).name);
                if (reading[i].row == 10) {
                    EXPECT_TRUE(CastleSettings::isIn(settings.blocksWithNoPlacement, reading[i].type));
                }
                if (CastleSettings::isIn(settings.blocksThatBuildAfterNext, reading[i].type)) {
                    // An assertion that ends the test, because the next line reads the block at i
                    // + 1.
                    ASSERT_LT(i + 1, reading.size()) << "nothing follows a block that builds after the next";
                    EXPECT_FALSE(
                        CastleSettings::isIn(settings.blocksThatBuildAfterNext, reading[i + 1].type));
                }
            }
            // A layout may be one row lower than the tallest so far, but no more: after one of 6
            // rows, 5 is fine and 4 fails. As `lastRows` holds the maximum, small steps down
            // cannot add up.
            EXPECT_GE(layout.rows(), std::min(lastRows, 8) - 1) << "castles grow with the levels";
            lastRows = std::max(lastRows, layout.rows());
            const auto building = buildingOrder(layout, settings);
            // Building only reorders the blocks: none may be lost, added or doubled.
            EXPECT_THAT(building, UnorderedElementsAreArray(reading));
        }
    }
    EXPECT_EQ(layouts, 27);
    EXPECT_THAT(used, IsSupersetOf({"blockA_basic", "blockA_door", "blockA_shell", "blockA_2starfish",
                                    "blockA_portcullis", "blockB_basic", "blockB_seaweed", "blockB_window",
                                    "blockB_stairs", "blockC_cone", "blockC_tower", "blockD_stairbridge",
                                    "blockD_bridge", "roof_domeFlag", "roof_coneTall"}));
    EXPECT_EQ(lastRows, 8);
    for (const std::string& type : used)
        EXPECT_TRUE(
            std::filesystem::exists(std::filesystem::path(QUILLO_ASSETS) / "images/castle" / (type + ".png")))
            << type;
}

TEST(CastleLayouts, TheBuildingOrderRisesRowByRowAndBridgesComeLast) {
    const CastleSettings settings;
    EXPECT_THAT(buildingOrder(levelLayouts().at("1_1"), settings),
                ElementsAre(BlockInfo{1, 1, "blockA_basic"}, BlockInfo{1, 2, "blockA_door"},
                            BlockInfo{1, 3, "blockA_basic"}, BlockInfo{2, 2, "blockB_seaweed"},
                            BlockInfo{3, 2, "roof_domeFlag"}));
    const auto building = buildingOrder(levelLayouts().at("5_1"), settings);
    ASSERT_THAT(building, SizeIs(14));
    // The eighth to tenth blocks built: the two at columns 2 and 4 must stand before the bridge
    // between them at column 3, although reading from left to right would put it second.
    EXPECT_THAT(std::vector(building.begin() + 7, building.begin() + 10),
                ElementsAre(BlockInfo{3, 2, "blockB_seaweed"}, BlockInfo{3, 4, "blockB_seaweed"},
                            BlockInfo{3, 3, "blockD_stairbridge"}));

    // A flipped block has no image of its own: it takes that of the plain block, mirrored. The
    // settings must still know it by its flipped name.
    EXPECT_EQ(blockImage("blockA_portcullis_flip").name, "blockA_portcullis");
    EXPECT_TRUE(blockImage("blockA_portcullis_flip").mirrored);
    EXPECT_TRUE(CastleSettings::isIn(settings.blocksWithOpening, "blockA_portcullis_flip"));
    EXPECT_FALSE(blockImage("roof_domeFlag").mirrored);

    const CastleGrid grid = CastleGrid::of(settings, 5);
    EXPECT_NEAR(grid.columnWidth, 273.07, 0.01);
    EXPECT_NEAR(grid.rowHeight, 259.41, 0.01);
    EXPECT_NEAR(grid.rowBottom(1), 1706.67, 0.01);
    // Columns are centred on x = 0. Of five, the third is in the middle and the first two widths
    // to its left, at about -546.1; of four, the middle falls between the second and third, so the
    // first is 1.5 widths away, at about -409.6.
    EXPECT_NEAR(grid.columnX(3), 0, 1e-9);
    EXPECT_NEAR(grid.columnX(1), -2 * 273.07, 0.01);
    EXPECT_NEAR(CastleGrid::of(settings, 4).columnX(1), -1.5 * 273.07, 0.01);
}

} // namespace
