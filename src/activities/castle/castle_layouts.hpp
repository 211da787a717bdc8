#pragma once

#include "activities/castle/castle_settings.hpp"
#include "activities/common/level_progression.hpp"

#include <map>
#include <optional>

namespace quillo::castle {

/// A castle: its rows, the top row first; a cell is empty or names a block type.
struct CastleLayout {
    std::vector<std::vector<std::string>> blocks;

    int rows() const { return static_cast<int>(blocks.size()); }
    int columns() const { return blocks.empty() ? 0 : static_cast<int>(blocks.front().size()); }
};

/// Every layout by its key, "4_2".
const std::map<std::string, CastleLayout, std::less<>>& levelLayouts();
/// The layouts of each level.
const LevelTable& levelLayoutsPerLevel();

/// One block of a layout. Rows count from 1 at the bottom, columns from 1 at the left.
struct BlockInfo {
    int row = 0;
    int col = 0;
    std::string type;

    friend bool operator==(const BlockInfo&, const BlockInfo&) = default;
};

/// The filled cells from the bottom row up, each row from the left.
std::vector<BlockInfo> readingOrder(const CastleLayout& layout);

/// The order in which the blocks are built: one that builds after the next swaps with the block after it.
std::vector<BlockInfo> buildingOrder(const CastleLayout& layout, const CastleSettings& settings);

/// The picture of a type, and whether it is mirrored: "blockB_stairs_flip" is "blockB_stairs" mirrored.
struct BlockImage {
    std::string name;
    bool mirrored = false;
};
BlockImage blockImage(std::string_view type);

/// Where the blocks stand in the world group: the castle is centred on x = 0, y grows downward.
struct CastleGrid {
    int columns = 1;
    double columnWidth = 0;
    double rowHeight = 0;
    double baseLine = 0;

    static CastleGrid of(const CastleSettings& settings, int columns);

    double columnX(int col) const { return (col - 0.5 - columns / 2.0) * columnWidth; }
    /// The bottom edge of a row's blocks.
    double rowBottom(int row) const { return baseLine - (row - 1) * rowHeight; }
};

} // namespace quillo::castle
