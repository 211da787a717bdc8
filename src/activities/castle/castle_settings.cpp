/*
 * Looks block types up in the sets of the settings by their unmirrored name, and spreads a short
 * table of firework heights into the positions that each CastleSettings holds.
 */
#include "activities/castle/castle_settings.hpp"

#include "activities/castle/castle_layouts.hpp"

namespace quillo::castle {

bool CastleSettings::isIn(const std::set<std::string, std::less<>>& set, std::string_view type) {
    // The sets list plain names, so "blockB_stairs_flip" is looked up as "blockB_stairs" and found
    // in blocksWithOpening. A set entry written with "_flip" would never match.
    return set.contains(blockImage(type).name);
}

std::vector<std::vector<FireworkPosition>> CastleSettings::makeFireworkPositions() {
    // Each level's y offsets from the castle's base line; an entry marked true faces left.
    using Entry = std::pair<double, bool>;
    // Index 0 belongs to level 1. As y grows downward, -150 lies above the base line, by 256 world
    // units after scaling. The longest list has seven entries, as many as
    // CastleCelebration::fireworkCount.
    const std::vector<std::vector<Entry>> levels{
        {{50, true}},
        {{0, false}, {-150, true}},
        {{0, true}, {-150, false}},
        {{0, false}, {-125, true}, {-250, false}},
        {{0, true}, {-125, false}, {-250, true}},
        {{0, false}, {-125, true}, {-250, false}},
        {{20, false}, {-80, true}, {-180, false}, {-280, true}},
        {{20, true}, {-80, false}, {-180, true}, {-280, false}},
        {{20, false}, {-80, true}, {-180, false}, {-280, true}},
        {{20, true}, {-50, false}, {-120, true}, {-190, false}, {-260, true}},
        {{20, false}, {-50, true}, {-120, false}, {-190, true}, {-260, false}},
        {{20, true}, {-50, false}, {-120, true}, {-190, false}, {-260, true}},
        {{30, false}, {-30, true}, {-90, false}, {-150, true}, {-210, false}, {-270, true}},
        {{30, true}, {-30, false}, {-90, true}, {-150, false}, {-210, true}, {-270, false}},
        {{30, true}, {-20, false}, {-70, true}, {-120, false}, {-170, true}, {-220, false}, {-270, true}},
    };
    std::vector<std::vector<FireworkPosition>> positions;
    for (const auto& level : levels) {
        auto& entries = positions.emplace_back();
        for (const auto& [y, faceLeft] : level)
            entries.push_back({0, y, faceLeft});
    }
    // Every x is left at 0; only the height and the direction come from the table.
    return positions;
}

} // namespace quillo::castle
