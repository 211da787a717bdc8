/*
 * Leaves the singing game at awkward moments and checks that nothing of it runs on. The first test
 * starts the game on a group of its own, and compares traces() before the game and after its
 * cleanup, at once and ten seconds later. The second goes through the real hub and leaves while
 * the game is still being opened.
 */
#include "pitchy_play.hpp"

namespace {

using namespace quillo;
using namespace quillo::pitchy;
using namespace support;
using namespace testing;

class SingingLeaving : public PitchyPlay {
protected:
    SingingLeaving() {
        // The game is loaded but not entered, so a test can call main, changeLevel and cleanUp
        // itself, with host in place of the hub's group.
        pitchy = dynamic_cast<Pitchy*>(game.scenes.activities.load("pitchy"));
        host = game.root().add<engine::Group>();
        game.advance(1s);
    }
    engine::Handle<engine::Group> host;
    int finished = 0;
};

TEST_F(SingingLeaving, LeavingWhileHeldGlidingOrCelebratingLeavesNothingRunning) {
    // Taken before the first visit and used for all five, so anything left by one moment also
    // shows in the next.
    const auto before = traces();
    enum class Moment { held, gliding, happyRow, celebrating, finale };
    for (const Moment moment :
         {Moment::held, Moment::gliding, Moment::happyRow, Moment::celebrating, Moment::finale}) {
        SCOPED_TRACE(static_cast<int>(moment));
        pitchy->main(*host, [this] { ++finished; });
        game.advance(100ms);
        pitchy->changeLevel(moment == Moment::finale ? 51 : 26, 1);
        game.advance(100ms);
        const Singer& first = *pitchy->characters()[0];
        if (moment == Moment::held) {
            game.press(first.view->position(), 7);
            game.advance(1500ms);
        } else if (moment == Moment::gliding) {
            game.press(first.view->position(), 7);
            game.advance();
            // Finger 7 holds the first singer over an island while the second is dropped on it.
            // Letting go then leaves the first over a taken island, and 100ms later it is caught
            // on its way.
            game.slide(perch(*pitchy->sockets()[0]) + engine::Vec2{0, 1}, 50ms, 7);
            drag(*pitchy->characters()[1], perch(*pitchy->sockets()[0]));
            game.lift(7);
            game.advance(100ms);
        } else {
            ASSERT_TRUE(winLevel());
            // The time after the win picks the stage of the celebration: 100ms, 4 seconds, or 7.8
            // seconds in the finale's own level.
            game.advance(moment == Moment::happyRow      ? 100ms
                         : moment == Moment::celebrating ? 4000ms
                                                         : 7800ms);
        }
        // Clears the sounds of play, so that any file listed below was started after the game was
        // left.
        game.audio().forget();
        host->clear(); // As the hub does: the root group goes first.
        pitchy->cleanUp();
        game.advance();
        EXPECT_EQ(traces(), before);
        // The check after one tick finds what was not stopped. These ten seconds give delayed work
        // the time to show itself.
        game.advance(10s);
        EXPECT_EQ(traces(), before);
        EXPECT_THAT(game.audio().playedFiles(), IsEmpty());
        EXPECT_THAT(game.takeCrashes(), IsEmpty());
    }
    EXPECT_FALSE(game.engine().stage.touches().multitouch);
}

// The hub opened a game when its white ended even after the hub was left. The game ran unseen and was never
// cleaned up once another game had taken its place, so the next visit found the old singers without display.
TEST_F(SingingLeaving, LeftDuringTheWhiteTheGameNeverStartsUnseen) {
    const auto visit = [&](const std::string& key) {
        game.app.appController.forwardAction(
            {.gotoScene = sceneNames::metagame, .params = MetagameParams{key}});
    };
    const auto leave = [&] {
        game.app.appController.forwardAction({.gotoScene = sceneNames::title});
        game.advance(1s);
    };
    visit("pitchy");
    // Waits for the transition to be up, so the leaving falls between the choice of the game and
    // its start.
    ASSERT_TRUE(game.advanceUntil([&] { return game.overlay() == sceneNames::popActivityTransition; }));
    leave();
    // No root group means that main never ran.
    EXPECT_FALSE(pitchy->rootGroup());
    visit("castle");
    // Another game has to be truly running, with the transition gone, before the return to this
    // one can show old singers.
    ASSERT_TRUE(game.advanceUntil([&] {
        auto* castle = dynamic_cast<LevelActivity*>(game.scenes.activities.load("castle"));
        return castle && castle->isLevelRunning() && game.overlay().empty();
    }));
    leave();

    Pitchy& again = enter();
    game.advance(2s);
    // As many singers as the layout asks for, each with a view, shows a level built afresh.
    EXPECT_EQ(again.characters().size(), again.layout()->characters.size());
    for (const auto& character : again.characters())
        EXPECT_TRUE(character->view);
    EXPECT_THAT(game.takeCrashes(), IsEmpty());
}

} // namespace
