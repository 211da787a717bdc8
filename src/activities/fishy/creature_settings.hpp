#pragma once

#include "engine/core/geometry.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillo::fishy {

/// One way a creature can lie asleep, and the rig that wakes in its place.
struct Pose {
    std::string spineDir;
    double spineScale = 1;
    std::string skin;
    std::optional<engine::Vec2> spineOffset;
    std::string outline; ///< Under the image folder.
    double outlineScale = 1;
    std::string samplePoints; ///< The name of its table of sample points.
    bool noTurning = false;
    std::string swimAnim = "swim_anm";
    std::string wakeUpAnim = "wakeUp_anm";
    std::string celebrationAnim = "celebration";
};

struct CreatureType {
    std::vector<Pose> poses; ///< Pose 1 first.
    bool vertical = false;   ///< Swims up and down.
    std::string wakeUpSound = "fishy/pop_sfx.wav";
};

/// Every creature type by its name: "circle", "square", ... "octo".
const std::map<std::string, CreatureType, std::less<>>& characterSettings();

/// The pose of a type, clamped into its poses; null for an unknown type.
const Pose* poseOf(std::string_view type, int poseIndex);

} // namespace quillo::fishy
