/*
 * Runs shipped rigs and music through the engine: the listed acts must exist and fire exactly
 * their listed cues, and the hub's music must stream and be long enough. Each act gets a view of
 * its own, destroyed afterwards, so that no cue is counted for another act.
 */
#include "lib/utils/string_util.hpp"
#include "support/game.hpp"

#include <gmock/gmock.h>

namespace quillo {
namespace {

using namespace engine;
using Names = std::vector<std::string>;

TEST(ShippedArt, RigsPlayTheActsThatTheGameNamesWithTheirCues) {
    // The lists are compared in order, so "uhoh" must be heard before "waterballoon".
    const Names splash{"uhoh", "waterballoon"};
    const std::map<std::string, std::map<std::string, Names>> rigs{
        {"gull",
         {{"idle", {}},
          {"tap", {}},
          {"waterIdle", {}},
          {"waterTap", {}},
          {"titleIdle", {}},
          {"titleTap", {}}}},
        {"crabLarge",
         {{"riseBucket", {}},
          {"riseBalloon", {}},
          {"sinkBucket", {}},
          {"sinkBalloon", {}},
          {"tapBucketL", {"correct"}},
          {"tapBucketR", {"correct"}},
          {"tapBalloonL", splash},
          {"tapBalloonR", splash},
          {"tapBalloon", splash},
          {"celebration", {}}}},
    };
    support::Game game;
    game.app.spineManager.startup();
    // Opened so that what this channel logs reaches the console, which must still be empty at the
    // end.
    game.app.logger.initChannels(Names{"spine"});

    for (const auto& [rig, acts] : rigs)
        for (const auto& [act, cues] : acts) {
            SCOPED_TRACE(quillo::joined({rig, " ", act}));
            const auto view = game.app.spineManager.createSpineView(game.root(), rig);
            Names heard;
            view->scope().on(view->animationState.onEvent,
                             [&](int, const std::string& cue) { heard.push_back(cue); });
            // An act that the rig lacks ends the test here, before its silence could pass for an
            // empty cue list.
            ASSERT_TRUE(view->animationState.setAnimationByName(1, act));
            game.advance(700ms); // By then a tapped crab is gone.
            EXPECT_EQ(heard, cues);
            view->destroy();
        }
    EXPECT_THAT(game.system().printed, testing::IsEmpty());
}

TEST(ShippedArt, TheHubsMusicStreamsAndRunsHalfAMinuteBeforeItRepeats) {
    support::Driver driver;
    const auto file = driver.system().folders().resource("assets/sounds/metagame/background.mp3");
    EXPECT_TRUE(driver.audio().playStream(file, 0ms));
    EXPECT_GE(driver.audio().load(file)->length(), 30s);
}

} // namespace
} // namespace quillo
