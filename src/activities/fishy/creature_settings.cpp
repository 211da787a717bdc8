/*
 * Describes the creature types as data: the rig, skin, outline, sample points and animations of
 * each pose. Two helpers derive the repetitive names, and one table is built from them on first
 * use and then only read. Lookups go by type name and a pose number that counts from 1.
 */
#include "activities/fishy/creature_settings.hpp"

#include <algorithm>

namespace quillo::fishy {

namespace {

Pose pose(std::string spineDir, double spineScale, std::string skin, std::string samplePoints,
          bool noTurning = false) {
    Pose made;
    made.spineDir = std::move(spineDir);
    made.spineScale = spineScale;
    made.skin = std::move(skin);
    // The outline shares its name with the sample points: "eelOutline1" gives
    // "fishy/outlines/eelOutline1.png". It must be built before the name is moved away below.
    made.outline = "fishy/outlines/" + samplePoints + ".png";
    made.samplePoints = std::move(samplePoints);
    made.noTurning = noTurning;
    return made;
}

/// A pose of a rig that holds several, each with its own animations.
Pose numbered(std::string spineDir, double spineScale, std::string samplePoints, int number) {
    // Without a skin name the view leaves the rig's own skin on. These poses never turn.
    Pose made = pose(std::move(spineDir), spineScale, {}, std::move(samplePoints), true);
    // Number 2 gives "pose2_swim", "pose2_wakeUp" and "pose2_celebration", which must match the
    // names in the rig.
    const std::string prefix = "pose" + std::to_string(number) + "_";
    made.swimAnim = prefix + "swim";
    made.wakeUpAnim = prefix + "wakeUp";
    made.celebrationAnim = prefix + "celebration";
    return made;
}

std::map<std::string, CreatureType, std::less<>> makeSettings() {
    Pose octo = pose("octofishee", 1.6, "octoGrey", "octoOutline", true);
    octo.swimAnim = "swim_anm_octo";
    Pose octo2 = numbered("octoposes", 1.4, "octoOutline2", 2);
    octo2.spineOffset = engine::Vec2{-150, 0};

    // Shark, dolphin and marlin share one rig and differ by skin. A type's place in `poses`
    // decides its pose number.
    return {
        {"circle", {{pose("circlefishee", 1.55, "circleGrey", "circleOutline")}}},
        {"square", {{pose("squarefishee", 1.5, "squareGrey", "squareOutline")}}},
        {"triangle", {{pose("trianglefishee", 8, "triangleGrey", "triangleOutline")}}},
        {"shark", {{pose("marlinfishee", 1.1, "shark", "sharkOutline")}}},
        {"dolphin", {{pose("marlinfishee", 1.1, "dolphin", "dolphinOutline")}}},
        {"marlin", {{pose("marlinfishee", 1.1, "marlin", "marlinOutline")}}},
        {"seahorse", {{pose("seahorsefishee", 1, {}, "seahorseOutline")}}},
        {"starfish", {{pose("starfishfishee", 1.2, {}, "starfishOutline", true)}}},
        {"eel",
         {.poses = {pose("eelfishee", 1.5, {}, "eelOutline1"), numbered("eelposes", 1.9, "eelOutline2", 2),
                    numbered("eelposes", 1.9, "eelOutline3", 3), numbered("eelposes", 1.9, "eelOutline4", 4)},
          .wakeUpSound = "fishy/zap.wav"}},
        {"octo", {.poses = {octo, octo2, numbered("octoposes", 1.4, "octoOutline3", 3)}, .vertical = true}},
    };
}

} // namespace

const std::map<std::string, CreatureType, std::less<>>& characterSettings() {
    // The table stays unchanged until the program ends, so pointers from `poseOf` may be kept.
    static const auto settings = makeSettings();
    return settings;
}

const Pose* poseOf(std::string_view type, int poseIndex) {
    const auto found = characterSettings().find(type);
    // The clamp below needs at least one pose.
    if (found == characterSettings().end() || found->second.poses.empty())
        return nullptr;
    const auto& poses = found->second.poses;
    // For the four poses of the eel, 0 gives the first and 9 the fourth.
    return &poses[std::clamp(poseIndex, 1, static_cast<int>(poses.size())) - 1];
}

} // namespace quillo::fishy
