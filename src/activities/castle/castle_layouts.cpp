/*
 * Holds the castles as text tables and turns them into what the rest of the activity needs: lists
 * of blocks in order, picture names and world positions. The text is cut into cells once, when the
 * map is first asked for. From a chosen castle, readingOrder makes a numbered block list,
 * buildingOrder rearranges that list so that some blocks wait for their neighbour, and CastleGrid
 * turns the same row and column numbers into coordinates. Block types travel as plain strings,
 * mirrored ones ending in "_flip", until blockImage splits off the mark. Tables run top row first
 * while block rows count from the bottom, and readingOrder makes that turn.
 */
#include "activities/castle/castle_layouts.hpp"

namespace quillo::castle {

namespace {

/// Rows top first, cells separated by commas, "-" for an empty cell.
CastleLayout layout(std::initializer_list<std::string_view> rows) {
    CastleLayout made;
    for (std::string_view row : rows) {
        // The reference into `blocks` holds until the next row is added, so it must be taken
        // afresh on each pass. A castle with no rows leaves `blocks` empty, and columns() then
        // gives 0.
        auto& cells = made.blocks.emplace_back();
        std::size_t start = 0;
        // The end is tested after the cell is stored, because the last cell has no comma behind
        // it. A row with n commas therefore gives n + 1 cells: "-,roof_domeFlag,-" has two and
        // gives three. A comma at the end of a row would add one more empty cell and make that row
        // wider than the others.
        while (true) {
            const std::size_t comma = row.find(',', start);
            // For the last cell `comma` is npos, so the count is a huge number, which substr cuts
            // down to what is left of the row. For "-,blockB_seaweed,-" the three calls are
            // substr(0, 1), substr(2, 14) and, with the huge count, substr(17), giving "-",
            // "blockB_seaweed" and "-".
            const std::string_view cell = row.substr(start, comma - start);
            // The dash becomes an empty string, which is what readingOrder tests for; a dash left
            // in place would count as a block type. The cell is copied into a string of its own,
            // so the layout does not depend on the text it was cut from.
            cells.emplace_back(cell == "-" ? std::string_view{} : cell);
            if (comma == std::string_view::npos)
                break;
            // Starting one past the comma keeps it out of the next cell. After a comma at the very
            // end, `start` equals the row's length, which substr still accepts and answers with an
            // empty cell.
            start = comma + 1;
        }
    }
    return made;
}

} // namespace

// Built on the first call and kept to the end of the program, so references into the map stay
// valid. The keys sort as text: "10_1" comes before "1_1", so walking the map does not follow the
// levels. A key written twice would keep only one of its castles, without an error. Pad each row
// with "-" to the same width, since columns() measures the top row alone and the grid centres the
// castle by that number. A new castle also needs its level's count raised in levelLayoutsPerLevel.
const std::map<std::string, CastleLayout, std::less<>>& levelLayouts() {
    // Up to eight rows and seven columns: the tallest castle must fit the screen at the win's zoom, and the
    // widest the screen while it is built. So an eighth row takes no roof, and a seventh no tall cone, unless
    // the castle has an eighth.
    // Each row of a castle stands on one line, as it is seen.
    // clang-format off
    static const std::map<std::string, CastleLayout, std::less<>> layouts{
        {"1_1", layout({
                   "-,roof_domeFlag,-",
                   "-,blockB_seaweed,-",
                   "blockA_basic,blockA_door,blockA_basic",
               })},
        {"2_1", layout({
                   "-,-,roof_domeFlag,-,-",
                   "-,-,blockA_shell,-,-",
                   "-,blockA_door,blockA_basic,blockA_door,-",
                   "blockA_basic,blockB_basic,blockA_door,blockB_basic,blockA_basic",
               })},
        {"3_1", layout({
                   "-,roof_domeFlag,roof_domeFlag,-",
                   "-,blockA_2starfish_flip,blockA_2starfish,-",
                   "blockA_2starfish_flip,blockB_basic,blockB_basic,blockA_2starfish",
                   "blockB_basic,blockA_portcullis,blockA_portcullis_flip,blockB_basic",
               })},
        {"4_1", layout({
                   "-,-,roof_domeFlag,-,-",
                   "-,-,blockA_shell,-,-",
                   "-,blockB_window,blockA_basic,blockB_window,-",
                   "-,blockB_basic,blockA_shell,blockB_basic,-",
                   "blockB_window,blockA_door,blockA_basic,blockA_door,blockB_window",
               })},
        {"4_2", layout({
                   "-,-,roof_domeFlag,-,-",
                   "-,-,blockB_window,-,-",
                   "-,blockB_seaweed,blockA_basic,blockB_seaweed,-",
                   "-,blockB_basic,blockB_window,blockB_basic,-",
                   "blockB_seaweed,blockA_door,blockA_basic,blockA_door,blockB_seaweed",
               })},
        {"5_1", layout({
                   "-,roof_domeFlag,-,roof_domeFlag,-",
                   "-,blockC_cone,-,blockC_cone,-",
                   "-,blockB_seaweed,blockD_stairbridge,blockB_seaweed,-",
                   "-,blockB_stairs,-,blockB_stairs_flip,-",
                   "blockA_basic,blockB_basic,blockA_door,blockB_basic,blockA_basic",
               })},
        {"5_2", layout({
                   "-,roof_domeFlag,-,roof_domeFlag,-",
                   "-,blockC_tower,-,blockC_tower,-",
                   "-,blockA_2starfish_flip,blockD_stairbridge,blockA_2starfish,-",
                   "-,blockB_stairs,-,blockB_stairs_flip,-",
                   "blockA_basic,blockB_basic,blockA_door,blockB_basic,blockA_basic",
               })},
        {"6_1", layout({
                   "-,-,roof_domeFlag,roof_domeFlag,-,-",
                   "-,-,blockC_tower,blockC_tower,-,-",
                   "-,-,blockA_basic,blockA_basic,-,-",
                   "-,blockA_door,blockA_shell,blockA_shell,blockA_door,-",
                   "blockA_shell,blockB_basic,blockA_portcullis,blockA_portcullis_flip,blockB_basic,blockA_shell",
               })},
        {"6_2", layout({
                   "-,roof_coneTall,-,-,roof_coneTall,-",
                   "-,blockC_tower,roof_domeFlag,roof_domeFlag,blockC_tower,-",
                   "-,blockB_window,blockA_shell,blockA_shell,blockB_window,-",
                   "blockA_2starfish_flip,blockB_basic,blockA_basic,blockA_basic,blockB_basic,blockA_2starfish",
                   "blockB_basic,blockA_door,blockB_seaweed,blockB_seaweed,blockA_door,blockB_basic",
               })},
        {"7_1", layout({
                   "-,-,roof_domeFlag,-,-",
                   "roof_coneTall,-,blockC_cone,-,roof_coneTall",
                   "blockC_tower,blockD_bridge,blockA_shell,blockD_bridge,blockC_tower",
                   "blockB_window,-,blockB_window,-,blockB_window",
                   "blockA_basic,blockB_stairs,blockA_basic,blockB_stairs_flip,blockA_basic",
                   "blockB_basic,blockA_basic,blockA_portcullis,blockA_basic,blockB_basic",
               })},
        {"7_2", layout({
                   "-,roof_domeFlag,-,-,roof_domeFlag,-",
                   "-,blockC_cone,-,-,blockC_cone,-",
                   "-,blockB_seaweed,blockB_basic,blockB_basic,blockB_seaweed,-",
                   "-,blockB_stairs,blockA_basic,blockA_basic,blockB_stairs_flip,-",
                   "blockA_shell,blockB_basic,blockA_door,blockA_door,blockB_basic,blockA_shell",
                   "blockB_basic,blockA_basic,blockB_basic,blockB_basic,blockA_basic,blockB_basic",
               })},
        {"8_1", layout({
                   "-,-,roof_domeFlag,roof_domeFlag,-,-",
                   "roof_coneTall,-,blockC_tower,blockC_tower,-,roof_coneTall",
                   "blockC_cone,-,blockB_window,blockB_window,-,blockC_cone",
                   "blockB_seaweed,blockD_stairbridge,blockA_basic,blockA_basic,blockD_stairbridge,blockB_seaweed",
                   "blockB_stairs,-,blockA_2starfish_flip,blockA_2starfish,-,blockB_stairs_flip",
                   "blockA_basic,blockB_basic,blockA_portcullis,blockA_portcullis_flip,blockB_basic,blockA_basic",
               })},
        {"8_2", layout({
                   "-,-,-,roof_domeFlag,-,-,-",
                   "-,roof_coneTall,-,blockC_tower,-,roof_coneTall,-",
                   "-,blockC_tower,blockD_bridge,blockA_shell,blockD_bridge,blockC_tower,-",
                   "-,blockB_window,-,blockB_window,-,blockB_window,-",
                   "blockA_2starfish_flip,blockB_basic,blockA_basic,blockB_seaweed,blockA_basic,blockB_basic,blockA_2starfish",
                   "blockB_basic,blockA_door,blockB_basic,blockA_portcullis,blockB_basic,blockA_door,blockB_basic",
               })},
        {"9_1", layout({
                   "-,-,roof_domeFlag,-,-",
                   "-,-,blockC_cone,-,-",
                   "roof_domeFlag,-,blockB_window,-,roof_domeFlag",
                   "blockC_tower,blockD_stairbridge,blockA_basic,blockD_stairbridge,blockC_tower",
                   "blockB_seaweed,-,blockA_shell,-,blockB_seaweed",
                   "blockB_window,blockA_basic,blockB_basic,blockA_basic,blockB_window",
                   "blockA_basic,blockB_basic,blockA_door,blockB_basic,blockA_basic",
               })},
        {"9_2", layout({
                   "-,roof_domeFlag,-,-,roof_domeFlag,-",
                   "-,blockC_cone,-,-,blockC_cone,-",
                   "-,blockB_window,roof_domeFlag,roof_domeFlag,blockB_window,-",
                   "-,blockB_basic,blockC_tower,blockC_tower,blockB_basic,-",
                   "blockA_shell,blockB_stairs,blockA_basic,blockA_basic,blockB_stairs_flip,blockA_shell",
                   "blockB_basic,blockA_basic,blockB_seaweed,blockB_seaweed,blockA_basic,blockB_basic",
                   "blockA_basic,blockA_door,blockB_basic,blockB_basic,blockA_door,blockA_basic",
               })},
        {"10_1", layout({
                   "-,-,roof_domeFlag,roof_domeFlag,-,-",
                   "-,-,blockC_tower,blockC_tower,-,-",
                   "roof_coneTall,-,blockB_window,blockB_window,-,roof_coneTall",
                   "blockC_cone,blockD_bridge,blockA_basic,blockA_basic,blockD_bridge,blockC_cone",
                   "blockB_window,-,blockA_2starfish_flip,blockA_2starfish,-,blockB_window",
                   "blockB_basic,blockB_stairs,blockA_shell,blockA_shell,blockB_stairs_flip,blockB_basic",
                   "blockA_shell,blockB_basic,blockA_portcullis,blockA_portcullis_flip,blockB_basic,blockA_shell",
               })},
        {"10_2", layout({
                   "-,-,-,roof_domeFlag,-,-,-",
                   "-,roof_domeFlag,-,blockC_cone,-,roof_domeFlag,-",
                   "-,blockC_tower,-,blockB_window,-,blockC_tower,-",
                   "-,blockB_seaweed,blockD_stairbridge,blockA_basic,blockD_stairbridge,blockB_seaweed,-",
                   "roof_coneTall,blockB_stairs,-,blockA_shell,-,blockB_stairs_flip,roof_coneTall",
                   "blockC_cone,blockB_basic,blockA_basic,blockB_basic,blockA_basic,blockB_basic,blockC_cone",
                   "blockB_basic,blockA_basic,blockA_door,blockA_portcullis,blockA_door,blockA_basic,blockB_basic",
               })},
        {"11_1", layout({
                   "-,-,-,roof_domeFlag,-,-,-",
                   "-,-,roof_coneTall,blockC_tower,roof_coneTall,-,-",
                   "-,roof_domeFlag,blockC_tower,blockB_window,blockC_tower,roof_domeFlag,-",
                   "-,blockC_cone,blockB_basic,blockA_shell,blockB_basic,blockC_cone,-",
                   "roof_coneTall,blockB_window,blockD_bridge,blockB_seaweed,blockD_bridge,blockB_window,roof_coneTall",
                   "blockC_tower,blockB_basic,-,blockA_basic,-,blockB_basic,blockC_tower",
                   "blockB_basic,blockA_door,blockA_basic,blockA_portcullis,blockA_basic,blockA_door,blockB_basic",
               })},
        {"11_2", layout({
                   "-,-,roof_domeFlag,-,-",
                   "-,roof_coneTall,blockB_window,roof_coneTall,-",
                   "-,blockC_tower,blockA_basic,blockC_tower,-",
                   "roof_domeFlag,blockB_seaweed,blockA_2starfish,blockB_seaweed,roof_domeFlag",
                   "blockC_tower,blockB_stairs,blockD_stairbridge,blockB_stairs_flip,blockC_tower",
                   "blockB_window,blockA_basic,-,blockA_basic,blockB_window",
                   "blockA_basic,blockB_basic,blockA_door,blockB_basic,blockA_basic",
               })},
        {"12_1", layout({
                   "-,-,blockC_tower,blockC_tower,-,-",
                   "-,-,blockC_cone,blockC_cone,-,-",
                   "roof_coneTall,-,blockB_window,blockB_window,-,roof_coneTall",
                   "blockC_tower,blockD_stairbridge,blockA_basic,blockA_basic,blockD_stairbridge,blockC_tower",
                   "blockB_window,-,blockA_shell,blockA_shell,-,blockB_window",
                   "blockB_basic,roof_domeFlag,blockB_seaweed,blockB_seaweed,roof_domeFlag,blockB_basic",
                   "blockA_2starfish_flip,blockC_tower,blockB_basic,blockB_basic,blockC_tower,blockA_2starfish",
                   "blockB_basic,blockA_door,blockA_portcullis,blockA_portcullis_flip,blockA_door,blockB_basic",
               })},
        {"12_2", layout({
                   "-,blockC_tower,-,-,blockC_tower,-",
                   "-,blockC_tower,-,-,blockC_tower,-",
                   "-,blockB_window,roof_coneTall,roof_coneTall,blockB_window,-",
                   "-,blockB_basic,blockC_cone,blockC_cone,blockB_basic,-",
                   "-,blockB_seaweed,blockB_window,blockB_window,blockB_seaweed,-",
                   "blockA_shell,blockB_stairs,blockA_basic,blockA_basic,blockB_stairs_flip,blockA_shell",
                   "blockB_basic,blockA_basic,blockA_2starfish_flip,blockA_2starfish,blockA_basic,blockB_basic",
                   "blockA_basic,blockA_door,blockB_basic,blockB_basic,blockA_door,blockA_basic",
               })},
        {"13_1", layout({
                   "-,-,-,blockC_tower,-,-,-",
                   "-,roof_domeFlag,-,blockC_cone,-,roof_domeFlag,-",
                   "-,blockC_cone,-,blockB_window,-,blockC_cone,-",
                   "-,blockB_seaweed,blockD_bridge,blockA_basic,blockD_bridge,blockB_seaweed,-",
                   "roof_coneTall,blockB_window,-,blockA_shell,-,blockB_window,roof_coneTall",
                   "blockC_tower,blockB_basic,blockD_stairbridge,blockB_basic,blockD_stairbridge,blockB_basic,blockC_tower",
                   "blockB_window,blockB_stairs,-,blockA_2starfish,-,blockB_stairs_flip,blockB_window",
                   "blockA_basic,blockB_basic,blockA_basic,blockA_portcullis,blockA_basic,blockB_basic,blockA_basic",
               })},
        {"13_2", layout({
                   "-,-,blockC_tower,-,blockC_tower,-,-",
                   "-,-,blockC_tower,-,blockC_tower,-,-",
                   "-,roof_domeFlag,blockB_window,roof_domeFlag,blockB_window,roof_domeFlag,-",
                   "-,blockC_tower,blockA_basic,blockC_cone,blockA_basic,blockC_tower,-",
                   "-,blockB_window,blockA_shell,blockB_seaweed,blockA_shell,blockB_window,-",
                   "roof_domeFlag,blockB_basic,blockB_stairs,blockA_basic,blockB_stairs_flip,blockB_basic,roof_domeFlag",
                   "blockC_tower,blockA_2starfish_flip,blockB_basic,blockB_window,blockB_basic,blockA_2starfish,blockC_tower",
                   "blockB_basic,blockA_basic,blockA_door,blockA_basic,blockA_door,blockA_basic,blockB_basic",
               })},
        {"14_1", layout({
                   "-,-,blockC_tower,-,blockC_tower,-,-",
                   "roof_coneTall,-,blockC_cone,-,blockC_cone,-,roof_coneTall",
                   "blockC_tower,-,blockB_window,roof_domeFlag,blockB_window,-,blockC_tower",
                   "blockB_window,blockD_bridge,blockA_basic,blockC_tower,blockA_basic,blockD_bridge,blockB_window",
                   "blockB_basic,-,blockB_seaweed,blockA_shell,blockB_seaweed,-,blockB_basic",
                   "blockA_2starfish_flip,blockD_stairbridge,blockB_basic,blockB_window,blockB_basic,blockD_stairbridge,blockA_2starfish",
                   "blockB_seaweed,-,blockB_stairs,blockA_basic,blockB_stairs_flip,-,blockB_seaweed",
                   "blockA_basic,blockA_door,blockB_basic,blockA_portcullis,blockB_basic,blockA_door,blockA_basic",
               })},
        {"14_2", layout({
                   "-,-,-,blockC_tower,-,-,-",
                   "-,roof_coneTall,-,blockC_tower,-,roof_coneTall,-",
                   "-,blockC_cone,roof_domeFlag,blockB_window,roof_domeFlag,blockC_cone,-",
                   "-,blockB_window,blockC_tower,blockA_shell,blockC_tower,blockB_window,-",
                   "roof_domeFlag,blockB_seaweed,blockB_window,blockA_basic,blockB_window,blockB_seaweed,roof_domeFlag",
                   "blockC_cone,blockB_basic,blockA_basic,blockB_seaweed,blockA_basic,blockB_basic,blockC_cone",
                   "blockB_window,blockB_stairs,blockA_shell,blockA_2starfish,blockA_shell,blockB_stairs_flip,blockB_window",
                   "blockB_basic,blockA_basic,blockA_door,blockA_portcullis,blockA_door,blockA_basic,blockB_basic",
               })},
        {"15_1", layout({
                   "-,blockC_tower,-,blockC_tower,-,blockC_tower,-",
                   "-,blockC_cone,-,blockC_tower,-,blockC_cone,-",
                   "roof_coneTall,blockB_window,blockD_bridge,blockB_window,blockD_bridge,blockB_window,roof_coneTall",
                   "blockC_tower,blockB_basic,-,blockA_shell,-,blockB_basic,blockC_tower",
                   "blockB_window,blockB_seaweed,blockD_stairbridge,blockA_basic,blockD_stairbridge,blockB_seaweed,blockB_window",
                   "blockB_basic,blockB_stairs,-,blockB_window,-,blockB_stairs_flip,blockB_basic",
                   "blockA_2starfish_flip,blockB_basic,blockA_shell,blockB_seaweed,blockA_shell,blockB_basic,blockA_2starfish",
                   "blockB_basic,blockA_door,blockA_basic,blockA_portcullis,blockA_basic,blockA_door,blockB_basic",
               })},
        {"15_2", layout({
                   "-,-,blockC_tower,blockC_tower,blockC_tower,-,-",
                   "-,roof_domeFlag,blockC_tower,blockC_cone,blockC_tower,roof_domeFlag,-",
                   "-,blockC_tower,blockB_window,blockB_window,blockB_window,blockC_tower,-",
                   "roof_coneTall,blockB_window,blockA_shell,blockA_basic,blockA_shell,blockB_window,roof_coneTall",
                   "blockC_cone,blockB_basic,blockB_seaweed,blockB_stairs,blockB_seaweed,blockB_basic,blockC_cone",
                   "blockB_window,blockB_stairs,blockA_basic,blockA_shell,blockA_basic,blockB_stairs_flip,blockB_window",
                   "blockB_basic,blockA_2starfish_flip,blockB_basic,blockA_2starfish,blockB_basic,blockA_2starfish,blockB_basic",
                   "blockA_basic,blockB_basic,blockA_door,blockA_portcullis,blockA_door,blockB_basic,blockA_basic",
               })},
    };
    // clang-format on
    return layouts;
}

const LevelTable& levelLayoutsPerLevel() {
    // The counts must agree with the keys of levelLayouts: levels 1 to 3 have one castle each,
    // "1_1" to "3_1", and levels 4 to 15 have two, as in "4_1" and "4_2". Nothing here compares
    // the two tables, so change them together.
    static const LevelTable levels = makeLevelTable({1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
    return levels;
}

// Walks the rows against the order in which they are stored and skips the empty cells, while each
// block keeps its true row and column. "1_1" gives five blocks: columns 1 to 3 of row 1, then
// "blockB_seaweed" at row 2, column 2, and "roof_domeFlag" at row 3, column 2. A block's place in
// the result is thus not its column, and a layout without blocks gives an empty list.
std::vector<BlockInfo> readingOrder(const CastleLayout& layout) {
    std::vector<BlockInfo> blocks;
    for (int row = 1; row <= layout.rows(); ++row) {
        // Row 1 is the last one stored. With three rows, row 1 reads blocks[2] and row 3 reads
        // blocks[0], so the index stays in range for every row of the loop.
        const auto& cells = layout.blocks[layout.rows() - row];
        // The loop goes by the row's own length rather than columns(), so a row of another width
        // is still read within its bounds.
        for (int col = 1; col <= static_cast<int>(cells.size()); ++col)
            if (!cells[col - 1].empty())
                blocks.push_back({row, col, cells[col - 1]});
    }
    return blocks;
}

// Gives the reading order with each block named in blocksThatBuildAfterNext moved one place back,
// so that a stair bridge is added once the blocks on both its sides stand. In "5_1", row 3 reads
// seaweed, bridge, seaweed at columns 2, 3 and 4, and is built as columns 2, 4, 3. Only the order
// changes: each block keeps the row and column where it belongs. The result has as many entries as
// the reading order.
std::vector<BlockInfo> buildingOrder(const CastleLayout& layout, const CastleSettings& settings) {
    const std::vector<BlockInfo> reading = readingOrder(layout);
    // The test goes through isIn, so a mirrored type would wait just as the plain one does. The
    // bound is checked before the type is read, and an index past the end simply answers no.
    const auto buildsAfterNext = [&](std::size_t i) {
        return i < reading.size() && CastleSettings::isIn(settings.blocksThatBuildAfterNext, reading[i].type);
    };
    std::vector<BlockInfo> building;
    building.reserve(reading.size());
    // Each pass adds exactly one block, chosen by looking at the neighbours in `reading`, which
    // itself stays unchanged. The two halves of a swap are thus made in two separate passes.
    for (std::size_t i = 0; i < reading.size(); ++i) {
        // In "5_1" the bridge is at index 8: pass 8 adds block 9, the seaweed to its right, and
        // pass 9 sees that block 8 waits and adds the bridge. A waiting block at the very end has
        // nothing to wait for and stays in its place. The swap needs a block of another kind after
        // each waiting one: with two waiting blocks in a row, the first would drop out and the
        // second appear twice. In the tables above, each bridge has an ordinary block to its right
        // in its own row.
        if (buildsAfterNext(i) && i + 1 < reading.size())
            building.push_back(reading[i + 1]);
        else if (i > 0 && buildsAfterNext(i - 1))
            building.push_back(reading[i - 1]);
        else
            building.push_back(reading[i]);
    }
    return building;
}

// Splits a type as written in a layout into the name of its picture and a flag, so that both
// directions share one picture. CastleSettings::isIn uses the name as well, which is why the sets
// there need no mirrored entries. A type without the mark comes back unchanged and not mirrored,
// and an empty type gives an empty name.
BlockImage blockImage(std::string_view type) {
    constexpr std::string_view flip = "_flip";
    BlockImage image{std::string(type)};
    // The first "_flip" is removed wherever it stands, not only at the end, so no picture name may
    // contain it for another reason. In "blockB_stairs_flip" it is found at 13, and erasing five
    // characters leaves "blockB_stairs".
    if (const auto at = image.name.find(flip); at != std::string::npos) {
        image.name.erase(at, flip.size());
        image.mirrored = true;
    }
    return image;
}

// Turns the design lengths into world units once, so that columnX and rowBottom need no further
// scaling. A block of 160 by 152 becomes about 273.07 by 259.41, and the base line at 1000 lands
// at about 1706.67. With five columns, column 3 is then centred on x = 0 and column 1 on about
// -546.13, while row 2 has its bottom edge at about 1447.25.
CastleGrid CastleGrid::of(const CastleSettings& settings, int columns) {
    // The values fill the fields in the order they are declared in CastleGrid. The last three are
    // all doubles, so a swapped pair would still compile and would move the blocks. `columns`
    // stays a plain count and must be that of the castle shown, or the castle stands off centre.
    return {columns, settings.blockWidth * designScale, settings.blockHeight * designScale,
            settings.yCastle * designScale};
}

} // namespace quillo::castle
