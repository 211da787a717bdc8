/*
 * Gathers the timings, sizes, block sets and firework data of the castle activity as defaults that
 * a CastleSettings object carries. Lengths stay in design units here, and CastleGrid::of scales
 * those it takes by designScale. Block rules are sets of type names, asked through isIn so that a
 * mirrored type follows the same rule as the plain one.
 */
#pragma once

#include "engine/core/color.hpp"
#include "engine/core/time.hpp"

#include <set>
#include <string>
#include <vector>

namespace quillo::castle {

using namespace std::chrono_literals;

/// Lengths are drawn for a design 1200 units wide; the game multiplies them by this.
inline constexpr double designScale = 2048.0 / 1200.0;

struct FireworkPosition {
    double x = 0;
    double y = 0; ///< From the castle's base line, in design units.
    bool faceLeft = false;
};

struct CastleSettings {
    engine::Duration transitionTime = 400ms;
    engine::Duration overlapTime = 300ms;
    engine::Duration celebrationTime = 7000ms;
    engine::Duration celebrationTransitionTime = 350ms;
    engine::Duration celebrationRowDelay = 400ms;
    // Seven columns take 1120 of the 1200 design units, so a wider block soon pushes the widest
    // castles past the design's width.
    double blockWidth = 160;
    double blockHeight = 152;
    engine::Duration blockAddTime = 400ms;
    engine::Duration blockRemoveTime = 600ms;
    double yCastle = 1000;
    double yGround = 800;
    // Write names in this and the following sets without "_flip", which isIn removes before it
    // looks.
    std::set<std::string, std::less<>> blocksWithOpening{"blockA_door", "blockA_portcullis", "blockB_stairs",
                                                         "blockB_window"};
    std::set<std::string, std::less<>> blocksWithNoPlacement{"blockD_bridge", "roof_coneTall",
                                                             "roof_domeFlag"};
    std::set<std::string, std::less<>> blocksWithNoCelebration{"blockD_stairbridge"};
    std::set<std::string, std::less<>> blocksWithNoFading{"blockD_stairbridge"};
    std::set<std::string, std::less<>> blocksThatBuildAfterNext{"blockD_stairbridge"};
    std::vector<engine::Color> fireworkColors{
        engine::Color::bytes(254, 80, 71),   engine::Color::bytes(253, 185, 56),
        engine::Color::bytes(252, 137, 110), engine::Color::bytes(228, 198, 147),
        engine::Color::bytes(139, 84, 179),  engine::Color::bytes(50, 182, 160),
        engine::Color::bytes(25, 130, 143)};
    /// One list for each level.
    std::vector<std::vector<FireworkPosition>> levelFireworkPositions = makeFireworkPositions();

    /// Whether a block type, mirrored or not, is in a set.
    static bool isIn(const std::set<std::string, std::less<>>& set, std::string_view type);

private:
    // Static, as it runs while a CastleSettings is still being built and must not read its other
    // fields.
    static std::vector<std::vector<FireworkPosition>> makeFireworkPositions();
};

} // namespace quillo::castle
