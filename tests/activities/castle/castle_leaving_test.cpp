/*
 * Runs the castle on a group of the test's own, without the hub, and checks what is left when it
 * is cleared away early and how often its finish callback comes. Each entry lies between start()
 * and cleanUp(), which must come in pairs; the castle, the host group and the count in finished
 * are shared by the entries of one test.
 */
#include "castle_play.hpp"

namespace {

using namespace quillo;
using namespace quillo::castle;
using namespace support;
using namespace testing;

/// The castle run on its own, as the hub runs it, so that what it leaves behind can be counted.
class CastleLeaving : public CastlePlay {
protected:
    CastleLeaving() {
        castle = dynamic_cast<Castle*>(game.scenes.activities.load("castle"));
        host = game.root().add<engine::Group>();
        game.advance(1s);
    }

    void start() {
        castle->main(*host, [this] { ++finished; });
        game.advance();
    }
    void cleanUp() {
        host->clear(); // As the hub does: the root group goes first.
        castle->cleanUp();
        game.advance();
    }

    engine::Handle<engine::Group> host;
    int finished = 0;
};

TEST_F(CastleLeaving, LeavingAtAnyMomentLeavesNothingBehind) {
    const auto before = traces();
    // Mid-level, then moments after winning the last level: heralds, dancers, fireworks, bangs, the finale.
    for (const int afterWin : {-1, 0, 450, 1300, 2600, 4000, 6990, 7500, 9000}) {
        SCOPED_TRACE(afterWin);
        start();
        // A negative value leaves in the middle of the level, 2500 ms after the start; the others
        // are milliseconds since the level was won.
        if (afterWin >= 0) {
            castle->changeLevel(15, 1);
            ASSERT_TRUE(buildTheCastle());
            game.advance(engine::Duration(afterWin));
        } else {
            game.advance(2500ms);
        }
        // Sounds heard so far are dropped, so that playedFiles() lists what starts during or after
        // the clean-up, including anything a leftover timer sets off in the 20 s below.
        game.audio().forget();
        cleanUp();
        EXPECT_FALSE(castle->rootGroup());
        EXPECT_EQ(game.root().find<FinaleView>(""), nullptr);
        EXPECT_EQ(traces(), before);
        game.advance(20s);
        EXPECT_EQ(traces(), before);
        for (const std::string& file : game.audio().playedFiles())
            EXPECT_THAT(file, Not(AnyOf(HasSubstr("castle/"), HasSubstr("finale"), HasSubstr("cheer"))));
        EXPECT_EQ(finished, 0) << "leaving through the hub calls nothing back";
    }
    EXPECT_FALSE(game.engine().stage.touches().multitouch);
}

TEST_F(CastleLeaving, EachEntryCallsBackOnce) {
    start();
    game.tap(engine::Vec2{100, 100});
    game.tap(engine::Vec2{100, 100});
    EXPECT_EQ(finished, 1) << "the back button";
    cleanUp();

    start();
    castle->changeLevel(15, 2);
    ASSERT_TRUE(buildTheCastle());
    game.advance(7100ms);
    EXPECT_TRUE(game.root().find<FinaleView>("")->isVisible) << "the last level ends with the finale";
    game.tap(engine::Vec2{100, 100});
    game.advance(3500ms);
    // The count runs on from the first entry: one call from the back button, one from the finale.
    EXPECT_EQ(finished, 2);
    game.advance(10s);
    EXPECT_EQ(finished, 2);
    cleanUp();
}

} // namespace
