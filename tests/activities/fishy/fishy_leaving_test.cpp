#include "fishy_play.hpp"

namespace {

using namespace quillo;
using namespace quillo::fishy;
using namespace support;
using namespace testing;

/// The colouring game run on its own, as the hub runs it, so that what it leaves behind can be counted.
class ColouringLeaving : public FishyPlay {
protected:
    ColouringLeaving() {
        fishy = dynamic_cast<Fishy*>(game.scenes.activities.load("fishy"));
        host = game.root().add<engine::Group>();
        game.advance(1s);
    }

    engine::Handle<engine::Group> host;
    int finished = 0;
};

TEST_F(ColouringLeaving, LeavingAtAnyMomentLeavesNothingBehind) {
    const auto before = traces();
    // Mid-level, then after the last wake: waiting, celebrating, bubbling, and in the finale.
    for (const int afterWin : {-1, 0, 300, 1000, 3200, 5600, 7000}) {
        SCOPED_TRACE(afterWin);
        fishy->main(*host, [this] { ++finished; });
        game.advance(100ms);
        if (afterWin >= 0) {
            fishy->changeLevel(45, 1);
            game.advance(100ms);
            ASSERT_TRUE(winLevel());
            game.advance(engine::Duration(afterWin));
        } else {
            paint(*fishy->sleeping().front());
        }
        game.audio().forget();
        host->clear(); // As the hub does: the root group goes first.
        fishy->cleanUp();
        game.advance();
        EXPECT_FALSE(fishy->rootGroup());
        EXPECT_EQ(traces(), before);
        game.advance(10s);
        EXPECT_EQ(traces(), before);
        for (const std::string& file : game.audio().playedFiles())
            EXPECT_THAT(file, Not(AnyOf(HasSubstr("fishy/"), HasSubstr("finale"), HasSubstr("correct1"))));
    }
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(game.engine().stage.touches().multitouch);
}

TEST_F(ColouringLeaving, TheLastLevelEndsWithTheFinaleAndOneCallBack) {
    fishy->main(*host, [this] { ++finished; });
    game.advance(100ms);
    fishy->changeLevel(45, 2);
    game.advance(100ms);
    ASSERT_TRUE(winLevel());
    game.advance(500ms + 5300ms);
    EXPECT_TRUE(game.root().find<FinaleView>("")->isVisible);
    game.tap(engine::Vec2{100, 100});
    game.advance(3500ms);
    EXPECT_EQ(finished, 1);
    game.advance(5s);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(game.engine().stage.touches().multitouch);
    fishy->cleanUp();
}

} // namespace
