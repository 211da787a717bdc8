/*
 * Runs the whole hub scene in a simulated game and checks its opening tour, the games opened from
 * it, its gifts and its layout. The base fixture starts on a blank title scene and registers a
 * fake activity that records the calls it gets. Tests go in with enter and out with leave, advance
 * the clock and read the hub's state. The hub object outlives a visit, so a reference from the
 * first enter is still used after later ones. Whether the tour runs depends on a stored level,
 * which many tests set beforehand to skip it.
 */
#include "application/scene_names.hpp"
#include "lib/utils/asset_folders.hpp"
#include "metagame/interaction/emotional_spine_interaction.hpp"
#include "metagame/metagame_scene.hpp"
#include "support/game.hpp"
#include "support/matchers.hpp"

#include <gmock/gmock.h>

namespace {

using namespace quillo;
using namespace quillo::metagame;
using namespace support;
using namespace testing;

/// A game that notes what the hub asks of it.
struct FakeActivity : Activity {
    explicit FakeActivity(App& app) : app(app) {}

    std::string getActivityKey() const override { return "castle"; }
    std::optional<int> getLevel() const override { return 1; }
    std::optional<int> getTrial() const override { return 1; }

    engine::Group& main(engine::Group& host, engine::Callback finish) override {
        calls.emplace_back("main");
        app.audioManager.playMusic("assets/sounds/castle/music.mp3");
        // Kept so that a test can end the game at a moment of its choosing, or try to end it
        // twice.
        onFinish = std::move(finish);
        auto& group = host.add<engine::Group>();
        root = group;
        return group;
    }
    void cleanUp() override {
        // The handle tells whether the game's group still exists. A plain "cleanUp" in the list
        // therefore also proves that the display was removed before this call.
        calls.emplace_back(root ? "cleanUp, still shown" : "cleanUp");
        if (onCleanUp)
            onCleanUp();
    }

    App& app;
    std::vector<std::string> calls;
    engine::Callback onFinish;
    engine::Callback onCleanUp;
    engine::Handle<engine::Group> root;
};

class Hub : public Test {
protected:
    explicit Hub(Settings settings = {}) : game(std::move(settings)) {
        game.defineBlank(sceneNames::title);
        game.scenes.activities.define("castle", [this](App& app) {
            auto activity = std::make_unique<FakeActivity>(app);
            // Only an observer, as ownership goes to the caller. It stays null until the activity
            // is first loaded, which tests use to show that nothing was loaded yet.
            castle = activity.get();
            return activity;
        });
        game.app.start();
        // The title comes first so that going back from the hub has a scene to return to.
        game.engine().scenes.gotoScene(sceneNames::title);
        game.advance(100ms);
    }

    // Goes to the hub by the same action the app uses. With a name, that activity opens by itself
    // shortly afterwards; without one it is a plain visit.
    MetagameScene& enter(std::optional<std::string> launchActivity = {}) {
        game.app.appController.forwardAction(
            {.gotoScene = sceneNames::metagame, .params = MetagameParams{std::move(launchActivity)}});
        game.advance(100ms);
        auto* hub = dynamic_cast<MetagameScene*>(game.engine().scenes.currentScene());
        EXPECT_TRUE(hub);
        return *hub;
    }

    void leave() {
        game.app.appController.forwardAction({.gotoScene = sceneNames::title});
        game.advance(100ms);
    }

    // Reads 1 while the tour is still to come and 2 from the moment it begins, not from its end.
    int storedTour() { return game.app.appDelegate.appSaveData.getCurrentActivityLevel("metagame_quillo"); }

    // Gives the world x under the screen's centre, 1024, by the ground layer. If the centre is
    // over half A, the distance from A's left edge is the answer; otherwise the distance into B is
    // added to halfWidth. With A at x 424 the result is 600.
    static double centre(const MetagameScene& hub) {
        const WorldLayer& ground = hub.world.worldLayers[2];
        const double a = 1024 - ground.halfA.group->x;
        return a >= 0 && a < halfWidth ? a : 1024 - ground.halfB.group->x + halfWidth;
    }

    Game game;
    FakeActivity* castle = nullptr;
};

TEST_F(Hub, AChildSeesTheWholeWorldOnceOnTheFirstVisit) {
    MetagameScene& hub = enter();
    EXPECT_TRUE(hub.autoScrolling);
    EXPECT_EQ(storedTour(), 2);
    EXPECT_FALSE(hub.world.swipeEnabled);
    EXPECT_FALSE(hub.backButton()->isVisible);

    // The tour takes between 15 and 16.6 s from entry, and input and the back button stay off
    // until it is over.
    game.advance(15s);
    EXPECT_TRUE(hub.autoScrolling);
    game.advance(1500ms);
    EXPECT_FALSE(hub.autoScrolling);
    EXPECT_TRUE(hub.world.swipeEnabled && hub.interactionsEnabled);
    EXPECT_TRUE(hub.backButton()->isVisible);
    EXPECT_NEAR(centre(hub), 700, 40) << "the castle rests a little left of the centre";

    leave();
    enter();
    EXPECT_FALSE(hub.autoScrolling);
    // A later visit jumps straight to the first snap point, so the position is exact, while the
    // tour comes to rest near 700.
    EXPECT_NEAR(centre(hub), 600, 1e-6);

    leave();
    // The stored level belongs to the selected child, so another child starts with the tour still
    // to come.
    game.app.appDelegate.appCredentials.setSelectedKidIndex(2);
    enter();
    EXPECT_TRUE(hub.autoScrolling) << "the next child has not had it";
}

TEST_F(Hub, AtRestOnlyWhatMovesChanges) {
    // With the tour marked as done the world stands still, so scrolling cannot add to the changed
    // area.
    game.app.appDelegate.appSaveData.setCurrentActivityLevel("metagame_quillo", 2);
    ASSERT_FALSE(enter().autoScrolling);
    const engine::PixelSize window = game.window().renderer().windowSize();
    // The largest share of the window that changed from one of these frames to the next.
    const auto mostChanged = [&](int frames) {
        double most = 0;
        for (int frame = 0; frame < frames; ++frame) {
            game.advance(Driver::frameTime);
            if (!game.engine().draw())
                continue;
            double pixels = 0;
            // Adds up the changed rectangles and divides by the window's area. In a window of 1000
            // by 500, one area of 300 by 200 gives 0.12, which would pass the limit of 0.15.
            for (const engine::PixelRect& area : game.stage().keptFrame().changed())
                pixels += static_cast<double>(area.width) * area.height;
            most = std::max(most, pixels / window.width / window.height);
        }
        return most;
    };
    mostChanged(120); // As it settles.
    EXPECT_LT(mostChanged(300), 0.15) << "only the rigs' moving parts, the boat and the sparkles";
}

TEST_F(Hub, ATourLeftHalfWayEndsAndIsNotRepeated) {
    MetagameScene& hub = enter();
    // Well inside the tour, which was already stored as had when it began. Leaving now must
    // therefore not bring it back on the next visit.
    game.advance(3s);
    game.pressBack();
    game.advance(100ms);
    EXPECT_EQ(game.currentScene(), sceneNames::title);
    EXPECT_FALSE(hub.autoScrolling);
    EXPECT_FALSE(hub.world.swipeEnabled) << "the hidden hub takes no touches";

    enter();
    EXPECT_FALSE(hub.autoScrolling);
    EXPECT_TRUE(hub.world.swipeEnabled);
}

TEST_F(Hub, AnActivityOpensBehindTheWhiteAndComesBack) {
    MetagameScene& hub = enter("castle");
    EXPECT_FALSE(hub.autoScrolling) << "the tour waits for the next visit";
    EXPECT_EQ(storedTour(), 1);
    // The start waits about half a second: counted from the entry, nothing is loaded at 450 ms,
    // the white overlay is up at 550 ms and the game is running behind it by 750 ms.
    game.advance(350ms);
    EXPECT_EQ(castle, nullptr) << "not loaded yet";
    EXPECT_EQ(game.overlay(), "");
    game.advance(100ms);
    EXPECT_EQ(game.overlay(), sceneNames::popActivityTransition);
    game.advance(200ms);
    EXPECT_THAT(castle->calls, ElementsAre("main"));
    EXPECT_FALSE(hub.metaGroup().isVisible);
    EXPECT_FALSE(hub.world.swipeEnabled);
    game.advance(300ms);
    EXPECT_EQ(game.overlay(), "");

    // Drops the record of earlier music, so that background.mp3 below can only come from the
    // return to the hub.
    game.audio().forget();
    // The hub's music starts at once, but its display waits for the white, which hides the
    // exchange.
    castle->onFinish();
    EXPECT_THAT(game.audio().streamed(), Contains(HasSubstr("background.mp3")));
    EXPECT_FALSE(hub.metaGroup().isVisible) << "until the screen is white";
    game.advance(200ms);
    EXPECT_TRUE(hub.metaGroup().isVisible);
    EXPECT_THAT(castle->calls, ElementsAre("main", "cleanUp"));
    EXPECT_TRUE(hub.world.swipeEnabled && hub.interactionsEnabled);

    // The callback is still held after the game has ended. A second call must add neither another
    // cleanUp nor another white.
    castle->onFinish(); // Once only.
    game.advance(500ms);
    EXPECT_THAT(castle->calls, SizeIs(2));
}

// The world's pictures are many; were they back while the game's were still held, the two would make the
// game's peak of memory.
TEST_F(Hub, TheWorldsPicturesComeBackOnlyOnceTheGamesAreGone) {
    MetagameScene& hub = enter("castle");
    game.advance(1s);
    ASSERT_THAT(castle->calls, ElementsAre("main"));
    // Gives the fake game a texture of its own, so that its release shows in the byte count.
    castle->root->add<engine::Image>(assets::imgDir + "castle/background.png");
    game.advance(100ms);
    const auto textureBytes = [&] { return game.window().renderer().textureBytes(); };
    const std::size_t playing = textureBytes();
    std::size_t atCleanUp = 0;
    // Takes the reading inside cleanUp, the one moment when the game's picture is gone and the
    // world's are not yet back. Measured later, the two changes would blur into one.
    castle->onCleanUp = [&] { atCleanUp = textureBytes(); };

    castle->onFinish();
    game.advance(200ms);
    ASSERT_TRUE(hub.metaGroup().isVisible);
    EXPECT_LT(atCleanUp, playing) << "the game's picture went first";
    EXPECT_GT(textureBytes(), atCleanUp) << "then the world's came back";
}

TEST_F(Hub, LeavingTheHubEndsWhatWasAboutToStartOrRunning) {
    game.app.appDelegate.appSaveData.setCurrentActivityLevel("metagame_quillo", 2);
    MetagameScene& hub = enter("castle");
    // About 100 ms after the entry, well before the delayed start is due.
    leave();
    game.advance(1s);
    EXPECT_EQ(castle, nullptr) << "the pending start was dropped";

    // Left while the screen turns white: the game must not start behind the next screen, where no one
    // would ever clean it up.
    enter("castle");
    // Stops at the first moment the overlay is up, when the activity may be loaded but main has
    // not been called.
    ASSERT_TRUE(game.advanceUntil([&] { return game.overlay() == sceneNames::popActivityTransition; }));
    ASSERT_THAT(castle->calls, IsEmpty());
    leave();
    game.advance(1s);
    EXPECT_THAT(castle->calls, IsEmpty());

    enter("castle");
    // Long enough for the delay and the white to pass, so this time the game is really running
    // when the hub is left.
    game.advance(800ms);
    ASSERT_THAT(castle->calls, ElementsAre("main"));
    leave();
    EXPECT_THAT(castle->calls, ElementsAre("main", "cleanUp"));
    EXPECT_TRUE(hub.metaGroup().isVisible);

    // The hub was left with its input off under a running game, so a new visit has to turn it on
    // again.
    enter();
    EXPECT_TRUE(hub.world.swipeEnabled && hub.interactionsEnabled);
}

// Re-entered while the white of a game's end was coming, the hub had that white turn its input back on under
// the next game's start; a second game could then open beside the first, and only the one the hub knew was
// ever cleaned up, while the other played on without its display.
TEST_F(Hub, OneGameAtATimeAndEachOneStartedIsCleanedUp) {
    // Null until the factory below runs, hence the check for null while waiting for its first
    // call.
    FakeActivity* fishy = nullptr;
    game.scenes.activities.define("fishy", [&](App& app) {
        auto activity = std::make_unique<FakeActivity>(app);
        fishy = activity.get();
        return activity;
    });
    enter("castle");
    game.advance(800ms);
    ASSERT_THAT(castle->calls, ElementsAre("main"));
    castle->onFinish();
    // Short enough that the white of castle's end is still on its way when the hub is entered
    // again.
    game.advance(50ms);
    MetagameScene& hub = enter("fishy");
    // Entering again ends the old game at once, without waiting for the white it had asked for.
    EXPECT_THAT(castle->calls, ElementsAre("main", "cleanUp"));
    // By now the old white would have turned the input back on, had it not been dropped.
    game.advance(200ms);
    EXPECT_FALSE(hub.interactionsEnabled || hub.world.swipeEnabled) << "the next game is on its way";
    ASSERT_TRUE(game.advanceUntil([&] { return fishy && !fishy->calls.empty(); }));

    hub.tapActivity("castle"); // As an entrance would, were it taking taps.
    game.advance(1s);
    // Opening castle first ends the running game, so fishy gets its cleanUp although it never
    // finished by itself.
    EXPECT_THAT(fishy->calls, ElementsAre("main", "cleanUp"));
    EXPECT_EQ(hub.currentGame(), castle);
    leave();
    // The same activity object serves both openings, so its list goes on from the first pair of
    // calls.
    EXPECT_THAT(castle->calls, ElementsAre("main", "cleanUp", "main", "cleanUp"));
}

TEST_F(Hub, LeftDuringASnapTheWorldStandsStillAndComesBackAtTheCastle) {
    game.app.appDelegate.appSaveData.setCurrentActivityLevel("metagame_quillo", 2);
    MetagameScene& hub = enter();
    // With a speed given, this snap runs over time, so 200 ms later the world is still on its way
    // to the third point.
    hub.world.snapTo(3, 10);
    game.advance(200ms);
    leave();
    const double left = hub.world.worldLayers[2].halfA.group->x;
    game.advance(1s);
    EXPECT_EQ(hub.world.worldLayers[2].halfA.group->x, left) << "the hidden world moves no more";

    enter();
    EXPECT_NEAR(centre(hub), 600, 1e-6);
    // Long enough for the old snap to finish, had entering the hub let it go on.
    game.advance(3s);
    EXPECT_NEAR(centre(hub), 600, 1e-6);
}

TEST_F(Hub, TheBackButtonGoesOneSceneBack) {
    MetagameScene& hub = enter();
    // Outlasts the tour, during which the back button is hidden.
    game.advance(17s);
    game.tap(*hub.backButton());
    game.advance(100ms);
    EXPECT_EQ(game.currentScene(), sceneNames::title);
}

/// The hub at finn and henn, the tour done.
class HubGifts : public Hub {
protected:
    HubGifts() {
        game.app.appDelegate.appSaveData.setCurrentActivityLevel("metagame_quillo", 2);
        hub = &enter();
        // Without a speed the snap is a jump, so the characters and gifts are in place at once.
        hub->world.snapTo(*hub->world.snapPointNamed("finnAndHenn"));
        game.advance(100ms);
    }

    // Finds a character of the hub by its instance name. An unknown name throws, as does one of
    // another type through the cast to a reference, so a wrong name ends the test there.
    EmotionalSpineInteraction& character(const std::string& name) {
        for (const auto& interaction : hub->interactions)
            if (interaction->instance == name)
                return dynamic_cast<EmotionalSpineInteraction&>(*interaction);
        throw std::logic_error("no " + name);
    }

    GiftObject& gift(const std::string& id) {
        for (const auto& gift : hub->gifts.objects())
            if (gift->id == id)
                return *gift;
        throw std::logic_error("no " + id);
    }

    // Gives the node's origin in content coordinates, the ones in which presses and drags are
    // made.
    engine::Vec2 onScreen(const engine::Node& node) { return node.localToContent({0, 0}); }

    /// Carries the ball to a point relative to finn's origin, and lets go.
    void dropBall(engine::Vec2 offset) {
        // Both places are read anew for each drop, as neither the ball nor finn has to be where
        // the last drop found them.
        const engine::Vec2 finn = onScreen(*character("finn").view);
        game.drag(onScreen(*gift("ball").view), {finn.x + offset.x, finn.y + offset.y}, 300ms);
        game.advance(50ms);
    }

    MetagameScene* hub = nullptr;
};

TEST_F(HubGifts, AGiftReachesTheNearestCharacterOnlyWithinItsWindow) {
    struct Case {
        engine::Vec2 offset;
        bool reaches;
    };
    // Offsets of the ball from finn, in pairs around the window's edges, which belong to it: x
    // -400 reaches and -401 does not, y 350 reaches and 351 does not.
    const std::vector<Case> cases{
        {{-400, -650}, true}, {{-401, 0}, false}, {{-100, 351}, false}, {{-100, 350}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.offset.x) + ", " + testing::PrintToString(c.offset.y));
        dropBall(c.offset);
        EmotionalSpineInteraction& finn = character("finn");
        if (c.reaches) {
            EXPECT_EQ(finn.state, EmotionalSpineInteraction::State::receiveCorrect);
            EXPECT_FALSE(gift("ball").view->isVisible);
            // Takes the ball back from finn, as the next case needs it visible and finn out of
            // receiveCorrect.
            finn.putBackObject();
            finn.updateState();
        } else {
            EXPECT_NE(finn.state, EmotionalSpineInteraction::State::receiveCorrect);
            EXPECT_TRUE(gift("ball").view->isVisible);
        }
        game.advance(1s);
        EXPECT_TRUE(hub->world.swipeEnabled);
    }
}

TEST_F(HubGifts, TheBubbleOfTheOneWhoWantsTheGiftShowsAfterFiveSecondsHeld) {
    const engine::Vec2 ball = onScreen(*gift("ball").view);
    game.press(ball);
    game.advance(100ms);
    EXPECT_FALSE(hub->world.swipeEnabled) << "the world stays still while a gift is held";
    // Together with the 100 ms before, the ball has been held for 4.9 s, just short of the five.
    // The 200 ms further down carry it past them.
    game.advance(4800ms);
    const auto bubbleOf = [&](const std::string& name) {
        return dynamic_cast<EmotionalSpineInteractionView&>(*character(name).view).thoughtBubble.get();
    };
    engine::Node* bubble = bubbleOf("finn");
    ASSERT_TRUE(bubble);
    EXPECT_FALSE(bubble->isVisible);
    game.advance(200ms);
    EXPECT_TRUE(bubble->isVisible);
    EXPECT_FALSE(bubbleOf("henn")->isVisible);
    game.lift();
}

TEST_F(HubGifts, WildInputNeverOpensAGapStrandsAGiftOrLeavesInputOff) {
    // A fixed seed makes each run play the same rounds, so a failing round can be repeated.
    engine::Random dice(11);
    const auto anywhere = [&] { return engine::Vec2{dice.within(0, 2048), dice.within(0, 1536)}; };
    // Tells whether each layer's halves lie exactly side by side and cover a 16:9 screen. At a
    // height of 1536 such a screen is about 2730 wide, 1365 to each side of the centre, so the
    // span from -341 to 2389 has to be filled.
    const auto gapless = [&] {
        for (const WorldLayer& layer : hub->world.worldLayers) {
            const double a = layer.halfA.group->x;
            const double b = layer.halfB.group->x;
            if (std::abs(std::abs(a - b) - halfWidth) > 1e-6)
                return false;
            // What shows of a 16:9 screen is covered by one half or the other.
            if (std::min(a, b) > 1024 - 1365 || std::max(a, b) + halfWidth < 1024 + 1365)
                return false;
        }
        return true;
    };
    for (int round = 0; round < 300; ++round) {
        switch (dice.between(0, 5)) {
        case 0: game.drag(anywhere(), anywhere(), engine::Duration(dice.between(16, 400))); break;
        case 1: game.tap(anywhere()); break;
        case 2:
            game.drag(onScreen(*gift(dice.between(0, 1) ? "ball" : "surfboard").view), anywhere(), 200ms);
            break;
        // The held gift is taken from the finger by a cancel instead of a lift, which has to send
        // it home just the same.
        case 3:
            game.press(onScreen(*gift("ball").view));
            game.move(anywhere());
            game.engine().cancelTouches();
            break;
        case 4:
            game.pressBack();
            // Waits between 0 and 300 ms, so the hub is entered again at different stages of being
            // left.
            game.advance(dice.between(0, 3) * 100ms);
            if (game.currentScene() != sceneNames::metagame)
                enter();
            break;
        default: game.advance(engine::Duration(dice.between(0, 1500))); break;
        }
        game.advance(Driver::frameTime);
        ASSERT_TRUE(gapless()) << "round " << round;
    }
    game.advance(3s);
    // The handle is set only while a game is showing. Such a game keeps the hub's input off and
    // has to end before the checks below.
    if (castle && castle->root)
        castle->onFinish(); // A tap on the castle opened it.
    if (game.currentScene() != sceneNames::metagame)
        enter();
    game.advance(1s);
    EXPECT_TRUE(hub->world.swipeEnabled && hub->interactionsEnabled && hub->gifts.enabled());
    for (const auto& gift : hub->gifts.objects()) {
        // A gift that a character has taken is hidden, so its position is not asked for.
        const bool given = !gift->view->isVisible;
        // At home, or wiggling there.
        const bool home = gift->view->x == gift->home.x && std::abs(gift->view->y - gift->home.y) <= 70;
        EXPECT_TRUE(given || home) << gift->id;
        EXPECT_FALSE(gift->touchId) << gift->id;
    }
}

TEST_F(HubGifts, TheBackKeyWhileAGiftIsHeldSendsItHome) {
    GiftObject& ball = gift("ball");
    game.press(onScreen(*ball.view));
    game.move({1500, 500});
    game.pressBack();
    // The finger lifts only after the back key, so the drag does not end with an ordinary drop in
    // the hub.
    game.lift();
    game.advance(1s);
    enter();
    EXPECT_FALSE(ball.touchId);
    EXPECT_EQ(ball.view->x, ball.home.x);
    EXPECT_TRUE(ball.view->isVisible);
    EXPECT_TRUE(hub->world.swipeEnabled);
}

/// Where the still things of the sea lie, mountains, water and waves, in a run that starts at that time.
std::vector<engine::Vec2> seaOfARunStartedAt(std::chrono::system_clock::time_point wallClock) {
    Game game({.skipIntroVideo = true});
    game.system().wallClockBase = wallClock;
    game.app.start();
    game.app.appController.forwardAction({.gotoScene = sceneNames::metagame});
    game.advance(100ms);
    const auto& hub = dynamic_cast<MetagameScene&>(*game.engine().scenes.currentScene());
    std::vector<engine::Vec2> places;
    const WorldLayer& sea = hub.world.worldLayers[1];
    for (const LayerHalf* half : {&sea.halfA, &sea.halfB})
        for (const auto& still : half->unsortedGroup->children())
            places.push_back(still->position());
    return places;
}

TEST(HubLayout, TheWavesLieWhereTheSeedOfTheRunPutsThem) {
    const auto noon = std::chrono::sys_days(std::chrono::June / 15 / 2024) + std::chrono::hours(12);
    const std::vector<engine::Vec2> sea = seaOfARunStartedAt(noon);
    ASSERT_THAT(sea, SizeIs(34));
    EXPECT_EQ(seaOfARunStartedAt(noon), sea);
    EXPECT_NE(seaOfARunStartedAt(noon + 1s), sea) << "another start, other places";
}

class HubWithSettings : public Hub {
protected:
    HubWithSettings() : Hub(settings()) {}
    // Static because it is called to build the argument for the base class, before any part of
    // this object exists.
    static Settings settings() {
        Settings settings;
        settings.disableMetagameAutoScrolling = true;
        settings.metagameInitialSnapPointOverride = "pitchy";
        return settings;
    }
};

TEST_F(HubWithSettings, EveryShowJumpsToTheChosenPointAndNoTourRuns) {
    MetagameScene& hub = enter();
    EXPECT_FALSE(hub.autoScrolling);
    // A tour that is switched off is not counted as had, so the stored level stays at 1.
    EXPECT_EQ(storedTour(), 1);
    EXPECT_NEAR(centre(hub), 9020, 1e-6);
    // Moves the world away first. Otherwise the second visit could pass merely because the
    // position was left as it was.
    hub.world.snapTo(1);
    leave();
    enter();
    EXPECT_NEAR(centre(hub), 9020, 1e-6);
}

} // namespace
