#pragma once

#include "activities/common/level_progression.hpp"

#include <map>
#include <string>
#include <vector>

namespace quillo::fishy {

/// A sleeping creature of a layout. x and y are fractions of the content's width and height.
struct CreatureRecord {
    std::string type;
    double x = 0;
    double y = 0;
    double scale = 1;
    bool faceRight = false;
    int poseIndex = 1;
};

struct FishyLayout {
    std::vector<CreatureRecord> characters;
};

/// The layouts of each level: one on levels 1 to 5, three from then on.
const LevelTable& trials();
/// Every layout by its name, "6_2".
const std::map<std::string, FishyLayout, std::less<>>& levels();

} // namespace quillo::fishy
