/*
 * Checks the hub's settings against the real assets: pictures and sounds must exist as files, and
 * rigs must have the animations, skins and cues that are named for them. The first test looks at
 * files alone, while the others build spine views in a Game whose app is never started. Names come
 * from the same settings functions that the hub's code provides, with a few lists written out
 * here, which have to be kept in step by hand.
 */
#include "metagame/interaction/interaction_settings.hpp"
#include "metagame/metagame_settings.hpp"
#include "support/game.hpp"

#include <gmock/gmock.h>

namespace quillo {
namespace {

using namespace metagame;
using Names = std::vector<std::string>;
using namespace std::chrono_literals;

class HubArt : public testing::Test {
protected:
    // The tests don't start the app, so the spine manager is started by hand. The "spine" log
    // channel is opened so that its messages reach the printed output, which the rig test expects
    // to be empty.
    HubArt() {
        game.app.spineManager.startup();
        game.app.logger.initChannels(Names{"spine"});
    }

    bool exists(const std::string& resource) {
        return std::filesystem::is_regular_file(game.system().folders().resource(resource));
    }

    support::Game game;
};

TEST_F(HubArt, EveryPictureAndSoundThatTheWorldNamesIsThere) {
    engine::Random random;
    Names missing;
    // Collects instead of failing at once, so one run lists the missing files together.
    const auto need = [&](const std::string& resource) {
        if (!exists(resource))
            missing.push_back(resource);
    };
    for (const LayerSettings& layer : makeMetagameSettings(random).layers)
        for (const LayoutEntry& entry : layer.objects) {
            // An image entry brings its own path, while an object entry is found by its id: the id
            // "boat" would need "assets/images/metagame/boat.png". Entries of other types are
            // passed over.
            if (entry.type == LayoutEntry::Type::image)
                need("assets/images/" + entry.path);
            if (entry.type == LayoutEntry::Type::object)
                need("assets/images/metagame/" + entry.id + ".png");
        }
    for (const char* picture : {"metagame/hotspot.png", "backButtonMeta.png", "transparent.png", "red.png"})
        need(std::string("assets/images/") + picture);
    for (const auto& [id, record] : interactionSettings()) {
        const InteractionSounds& sounds = record.sounds;
        // These names are used as they stand, without a folder put in front. An empty one means
        // that the interaction has no such sound.
        for (const std::string& sound :
             {sounds.tap, sounds.receiveCorrect, sounds.receiveWrong, sounds.respondCorrect,
              sounds.respondWrong, sounds.cast, sounds.reel, sounds.splash})
            if (!sound.empty())
                need(sound);
        // These lists aren't filtered, so an empty name in them would be reported as missing.
        for (const auto* list : {&sounds.positive, &sounds.negative})
            std::ranges::for_each(*list, need);
        for (const std::string& picture : {record.path, record.images.idle, record.images.tap})
            if (!picture.empty())
                need(picture);
    }
    EXPECT_THAT(missing, testing::IsEmpty());
}

TEST_F(HubArt, EveryRigPlaysTheActsAndWearsTheSkinsThatTheWorldNames) {
    // Skins that the settings' own lists of objects don't supply, stored under the rig's name and
    // not under the interaction's id "pitchy".
    std::map<std::string, Names> skins{{"pitchy_beans", {"green_black_hat", "green_red_hat"}}};
    for (const auto& [id, record] : interactionSettings()) {
        if (record.spine.empty())
            continue;
        SCOPED_TRACE(id);
        const auto view = game.app.spineManager.createSimpleSpineView(
            game.root(), record.spine, record.atlas, record.imageSheetDir, record.scale.value_or(1));
        ASSERT_TRUE(view);
        const InteractionAnims& anims = record.anims;
        for (const std::string& act :
             {anims.idle, anims.tap, anims.receiveCorrect, anims.receiveWrong, anims.respondCorrect,
              anims.respondWrong, anims.positive, anims.negative})
            if (!act.empty()) {
                EXPECT_TRUE(view->animationState.setAnimationByName(1, act)) << act;
            }
        for (const auto* catches : {&record.objects.positive, &record.objects.negative})
            for (const std::string& skin : *catches)
                EXPECT_TRUE(view->skeleton.setSkin(skin)) << skin;
        // For an id without an entry the map makes an empty list, and the loop does nothing.
        for (const std::string& skin : skins[id == "pitchy" ? "pitchy_beans" : id])
            EXPECT_TRUE(view->skeleton.setSkin(skin)) << skin;
        view->destroy();
    }
    // The singers of the hub are those of the pitch-sorting game, with all their colours and acts.
    const auto beans = game.app.spineManager.createSpineView(game.root(), "pitchy_beans");
    ASSERT_TRUE(beans);
    // Held as std::string so that "_water" can be added: four colours, each dry and in water, make
    // eight skins.
    for (const std::string colour :
         {"green_black_hat", "green_red_hat", "yellow_black_hat", "purple_orange_hat"})
        for (const std::string& skin : {colour, colour + "_water"})
            EXPECT_TRUE(beans->skeleton.setSkin(skin)) << skin;
    for (const char* act :
         {"stand_idle", "idle_to_sing_no_strikes", "idle_to_sing", "idle_to_sing2", "wrong_match",
          "water_idle", "celebrate_match", "celebrate_match_idle", "celebrate_loop"})
        EXPECT_TRUE(beans->animationState.setAnimationByName(1, act)) << act;

    const auto hotspot = game.app.spineManager.createSpineView(game.root(), "hotspotThought");
    ASSERT_TRUE(hotspot);
    for (const char* act : {"activate", "deactivate"})
        EXPECT_TRUE(hotspot->animationState.setAnimationByName(1, act)) << act;
    // Catches complaints that were logged by calls whose results looked right.
    EXPECT_THAT(game.system().printed, testing::IsEmpty());
}

TEST_F(HubArt, TheFishermansActsSoundTheirCues) {
    const auto norman = game.app.spineManager.createSpineView(game.root(), "norman");
    ASSERT_TRUE(norman);
    std::set<std::string> heard;
    // Listens before the first act starts, or early cues would be lost. Being a set, heard ignores
    // order and repeats.
    norman->scope().on(norman->animationState.onEvent,
                       [&](int, const std::string& cue) { heard.insert(cue); });
    for (const char* act : {"tap", "positive", "negative"}) {
        norman->animationState.setAnimationByName(1, act);
        // Gives each act six seconds of game time to sound its cues before the next one replaces
        // it.
        game.advance(6s);
    }
    // An exact match, so an unexpected cue fails as well as a missing one. It doesn't tell which
    // act sounded which cue.
    EXPECT_EQ(heard, (std::set<std::string>{"cast", "reel", "splash", "positive", "negative"}));
}

} // namespace
} // namespace quillo
