/*
 * Builds the table of records that tells the factory which class to make and with what assets.
 * Small builders fill the fields a kind needs: `rig` sets the type and the skeleton paths, and
 * `prop`, `character` and `norman` start from it and add animations, sounds and regions. Fields
 * left unset keep the defaults of `InteractionRecord`. The table is built once and then shared by
 * reference.
 */
#include "metagame/interaction/interaction_settings.hpp"

#include "lib/utils/asset_folders.hpp"

namespace quillo::metagame {
namespace {

using Type = InteractionType;

std::string sound(const std::string& name) {
    return assets::soundDir + name;
}

std::string image(const std::string& name) {
    return assets::imgDir + name;
}

/// A record of a rig in the skeleton folder.
InteractionRecord rig(Type type, const std::string& folder) {
    // One folder name gives all three paths, so a rig's files must be called skeleton.json and
    // skeleton.atlas and lie beside its image sheets.
    InteractionRecord record{.type = type};
    record.spine = assets::spinesDir + folder + "/skeleton.json";
    record.atlas = assets::spinesDir + folder + "/skeleton.atlas";
    record.imageSheetDir = assets::spinesDir + folder;
    return record;
}

// A scale left out of the call is 1, while `std::nullopt` stores no scale at all, as for the gulls
// and "bouy".
InteractionRecord prop(const std::string& folder, InteractionAnims anims, const std::string& tapSound,
                       bool loopIdle, HitRegion region, std::optional<double> scale = 1) {
    InteractionRecord record = rig(Type::simpleSpine, folder);
    record.scale = scale;
    // `anims` is the function's own copy, so moving from it leaves the caller's shared
    // `idleAndTap` intact.
    record.anims = std::move(anims);
    record.sounds.tap = sound(tapSound);
    record.loopIdle = loopIdle;
    record.hitRegions = {region};
    return record;
}

/// finn and henn spell their animations "recieve"; every character's sounds are spelled so.
InteractionRecord character(const std::string& name, const std::string& receive, bool loopIdle,
                            HitRegion region, const std::string& objectId, double bubbleScale,
                            bool flipX = false) {
    // `name` serves three ends: the skeleton folder, the reported name and the prefix of the sound
    // files. "finn" gives "metagame/finn_tap.wav", so renaming a character means renaming its
    // assets too.
    InteractionRecord record = rig(Type::emotionalSpine, name);
    record.name = name;
    record.scale = 1;
    // The respond animations are named the other way round, and so are their sounds.
    record.anims = {.idle = "idle",
                    .tap = "tap",
                    .receiveCorrect = receive + "CA",
                    .receiveWrong = receive + "WA",
                    .respondCorrect = "respondWA",
                    .respondWrong = "respondCA"};
    const std::string base = "metagame/" + name;
    // The sound names cannot be built from `receive`: penny's animation is "receiveCA", but her
    // sound file ends in "penny_recieveCA.wav".
    record.sounds = {.tap = sound(base + "_tap.wav"),
                     .receiveCorrect = sound(base + "_recieveCA.wav"),
                     .receiveWrong = sound(base + "_recieveWA.wav"),
                     .respondCorrect = sound(base + "_respondWA.wav"),
                     .respondWrong = sound(base + "_respondCA.wav")};
    record.loopIdle = loopIdle;
    record.hitRegions = {region};
    record.objectId = objectId;
    record.bubbleScale = bubbleScale;
    record.flipX = flipX;
    return record;
}

InteractionRecord norman() {
    InteractionRecord record = rig(Type::norman, "norman");
    record.scale = 1;
    // `tap` is left empty, as `NormanInteraction` keeps the name of that animation itself.
    record.anims = {.idle = "idle", .positive = "positive", .negative = "negative"};
    record.sounds = {.positive = {sound("metagame/norman_positive1.wav"),
                                  sound("metagame/norman_positive2.wav"),
                                  sound("metagame/norman_positive3.wav")},
                     .negative = {sound("metagame/norman_negative1.wav")},
                     .cast = sound("metagame/norman_cast.wav"),
                     .reel = sound("metagame/norman_reel.wav"),
                     .splash = sound("metagame/norman_splash.wav")};
    record.hitRegions = {{0, 0, 800, 700}};
    // Each name must be a skin of his skeleton, since the catch is handed to `setSkin`. The lists
    // are chosen between first, so their lengths do not alter the odds of a good catch: at a
    // chance of 0.8 and an even pick, each of the ten good ones comes up in 8 % of casts and each
    // of the two bad ones in 10 %.
    record.objects = {.positive = {"boot", "bottle", "ring", "clamshell", "conch", "pirateHook", "sanddollar",
                                   "starfishPurple", "starfishYellow", "starfishRed"},
                      .negative = {"bandaid", "underoos"}};
    return record;
}

InteractionRecord drifting(const std::string& picture, const std::string& tapSound, double speed) {
    // The sign of `speed` sets the direction: the boat, at -60, covers 600 units leftwards in 10
    // seconds. Designated initialisers have to follow the order in which the struct declares its
    // fields.
    return {.type = Type::simpleMoving,
            .sounds = {.tap = sound(tapSound)},
            .path = image(picture),
            .speed = speed,
            .initialState = "idle"};
}

// Ids must be unique: the map keeps the first of two equal keys and drops the later one without a
// word.
std::map<std::string, InteractionRecord, std::less<>> makeSettings() {
    InteractionRecord pitchy = rig(Type::pitchy, "pitchy_beans");
    pitchy.scale = 1;
    pitchy.anims = {.idle = "stand_idle", .tap = "idle_to_sing_no_strikes"};
    pitchy.sounds.tap = sound("pitchy/6a.wav");
    pitchy.loopIdle = true;
    // The region is given by its centre, so it spans -201 to 359 in x and -610 to 170 in y. Each
    // singer gets it in its own coordinates, mirrored for the flipped one.
    pitchy.hitRegions = {{79, -220, 560, 780}};

    InteractionRecord hotspot = rig(Type::hotspot, "hotspotThought");
    hotspot.scale = 1;
    // The marker opens only while its origin is at least 200 units inside both edges. The record
    // has no hit regions, so it gets some only where a layout entry gives them.
    hotspot.framedWidth = 200;

    const InteractionAnims idleAndTap{.idle = "idle", .tap = "tap"};
    return {
        {"castle", prop("castle", idleAndTap, "metagame/castle.wav", true, {-10, 30, 970, 870})},
        {"fishy", prop("fishy", idleAndTap, "metagame/fishy.wav", true, {0, -350, 800, 800})},
        {"pitchy", pitchy},
        {"finn", character("finn", "recieve", false, {-40, 30, 480, 640}, "ball", 0.85)},
        {"henn", character("henn", "recieve", false, {0, 30, 500, 740}, "surfboard", 0.45)},
        {"penny", character("penny", "receive", true, {0, -70, 500, 530}, "floatie", 0.6)},
        {"phillip", character("phillip", "receive", true, {0, -70, 500, 530}, "snorkle", 0.55, true)},
        {"norman", norman()},
        {"boat", drifting("metagame/boat.png", "metagame/boat.mp3", -60)},
        {"pirateShip", drifting("metagame/pirateship.png", "metagame/pirateship.wav", 80)},
        {"plane", drifting("metagame/plane.png", "metagame/plane.wav", -110)},
        {"hotspot", hotspot},
        {"conch",
         {.type = Type::simpleImage,
          .hitRegions = {{70, 30, 300, 350}},
          .images = {image("metagame/conch.png"), image("metagame/conch_tap.png")}}},
        {"gull", prop("gull", idleAndTap, "metagame/gull.wav", false, {70, 30, 300, 350}, std::nullopt)},
        {"gullFloating", prop("gull", {.idle = "waterIdle", .tap = "waterTap"}, "metagame/gull.wav", false,
                              {70, 30, 300, 350}, std::nullopt)},
        {"bouy", prop("bouy", idleAndTap, "metagame/buoy.wav", true, {0, -70, 500, 530}, std::nullopt)},
    };
}

} // namespace

const std::map<std::string, InteractionRecord, std::less<>>& interactionSettings() {
    // The local static is filled on the first call and not changed afterwards, so references to
    // its records stay good while the program runs.
    static const auto settings = makeSettings();
    return settings;
}

} // namespace quillo::metagame
