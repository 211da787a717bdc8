#pragma once

#include "metagame/interaction/interaction.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillo::metagame {

enum class InteractionType {
    simpleSpine,
    emotionalSpine,
    hotspot,
    simpleImage,
    simpleMoving,
    norman,
    pitchy
};

/// Animation names by role; each kind reads those it has.
struct InteractionAnims {
    std::string idle;
    std::string tap;
    std::string receiveCorrect;
    std::string receiveWrong;
    std::string respondCorrect;
    std::string respondWrong;
    std::string positive;
    std::string negative;
    std::string background; ///< Loops on track 2.
};

/// Sound resource names by role.
struct InteractionSounds {
    std::string tap;
    std::string receiveCorrect;
    std::string receiveWrong;
    std::string respondCorrect;
    std::string respondWrong;
    std::vector<std::string> positive;
    std::vector<std::string> negative;
    std::string cast;
    std::string reel;
    std::string splash;
};

/// How one kind of hub interaction is made.
struct InteractionRecord {
    InteractionType type = InteractionType::simpleSpine;
    std::string name; ///< Reported with a character's taps.

    // The skeleton kinds.
    std::string spine;
    std::string atlas;
    std::string imageSheetDir;
    std::optional<double> scale;
    InteractionAnims anims;
    bool loopIdle = false;
    std::string skin;
    bool blending = false;
    bool flipX = false;

    InteractionSounds sounds;
    std::vector<HitRegion> hitRegions;

    // A character that wants a gift.
    std::string objectId;
    double bubbleScale = 1;

    /// The fisherman's catches, by their skins.
    struct Catches {
        std::vector<std::string> positive;
        std::vector<std::string> negative;
    } objects;

    // A drifting object.
    std::string path;
    double speed = 0; ///< Content units a second; negative goes left.
    std::string initialState;

    /// An image toggle's pictures.
    struct Images {
        std::string idle;
        std::string tap;
    } images;

    double framedWidth = 0;
};

/// The records by id, made on first use from the asset folders.
const std::map<std::string, InteractionRecord, std::less<>>& interactionSettings();

} // namespace quillo::metagame
