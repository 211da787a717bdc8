/*
 * Steps the white fade popup over a black screen and checks when its callback runs, how white the
 * screen is at that moment and which popup is left afterwards. A full showing fades in for 150 ms,
 * calls back at full white, fades out for another 150 ms and closes itself. The tests open it
 * through the navigation, move the clock and read the centre pixel, whose brightness tells how far
 * the fade has come.
 */
#include "application/scene_names.hpp"
#include "scenes/common/pop_activity_transition.hpp"
#include "support/game.hpp"
#include "support/matchers.hpp"

namespace quillo {
namespace {

using namespace engine;
using namespace support;
using Params = PopActivityTransitionParams;
using testing::DoubleNear;
using testing::ElementsAre;

struct ActivityTransitionTest : testing::Test {
    ActivityTransitionTest() {
        game.defineBlank(sceneNames::welcome);
        game.defineBlank(sceneNames::metagame);
        game.defineBlank(sceneNames::popSignIn);
        game.app.start();
        // Over black, the red channel of a white cover equals its opacity, so 0.5 is a fade half
        // done.
        game.stage().background = colors::black;
    }

    void show(Params params, const std::string& gotoScene = "") {
        navigation.forwardAction({.gotoScene = gotoScene,
                                  .showOverlay = sceneNames::popActivityTransition,
                                  .params = std::move(params)});
    }
    double whiteness() { return game.pixel(Screen::centre).r; }

    Game game{{.skipIntroVideo = true}};
    AppController& navigation = game.app.appController;
    std::vector<double> whitenessAtSwitch;
    // The callback samples the screen while it runs, so the list gives both the number of switches
    // and the whiteness at each.
    const Params switching{[this] { whitenessAtSwitch.push_back(whiteness()); }};
};

TEST_F(ActivityTransitionTest, TheSwitchHappensBehindFullWhiteAndThenItClosesItself) {
    show(switching);
    game.advance();
    // The switch comes at full white, and the fade back begins on the frame after it.
    const std::pair<Duration, double> steps[] = {
        {75ms, 0.5}, {75ms, 1.0}, {Game::frameTime, 1.0}, {75ms, 0.5}, {75ms, 0.0}};
    for (const auto& [step, expected] : steps) {
        // Tested before the step, so the popup must still be open going into the last 75 ms; the
        // check after the loop wants it gone.
        EXPECT_EQ(game.overlay(), sceneNames::popActivityTransition);
        game.advance(step);
        EXPECT_THAT(whiteness(), DoubleNear(expected, 0.01));
    }
    EXPECT_THAT(whitenessAtSwitch, ElementsAre(1));
    EXPECT_EQ(game.overlay(), "");
    EXPECT_TRUE(navigation.popupHistory.empty());
}

TEST_F(ActivityTransitionTest, TheFadeBackBeginsOnlyOnceTheSwitchHasReturned) {
    show(switching);
    ASSERT_TRUE(game.advanceUntil([&] { return !whitenessAtSwitch.empty(); }));
    // One step of 200 ms is longer than the whole fade out. If it counted, the screen would
    // already be black.
    game.engine().advance(200ms); // The frame after a switch that took that long.
    EXPECT_EQ(whiteness(), 1);
    game.advance(75ms);
    EXPECT_THAT(whiteness(), DoubleNear(0.5, 0.01));
    EXPECT_EQ(game.overlay(), sceneNames::popActivityTransition);
    game.advance(75ms);
    EXPECT_EQ(whiteness(), 0);
    EXPECT_EQ(game.overlay(), "");
}

TEST_F(ActivityTransitionTest, TwoSingleFadesCoverASceneChangeWithoutAFlash) {
    const Callback close = [this] { navigation.backAction({.removeOverlay = true}); };
    show({.transition = {{Params::Fade::fadeIn, [&] {
                              // Closing removes the overlay that is up, so it has to come before
                              // the second showing, or it would take that one away. The inner fade
                              // gets its own copy of the callback.
                              close();
                              show({.transition = {{Params::Fade::fadeOut, close}}}, sceneNames::metagame);
                          }}}});
    ASSERT_TRUE(game.advanceUntil([&] { return game.currentScene() == sceneNames::metagame; }));
    // The new scene is already current here, and the second popup must cover it fully from the
    // start.
    EXPECT_EQ(whiteness(), 1);
    game.advance(200ms);
    EXPECT_EQ(whiteness(), 0);
    EXPECT_EQ(game.overlay(), "");
}

TEST_F(ActivityTransitionTest, ClosedEarlyItStillSwitchesOnceAndClosesNoOtherPopup) {
    // The three moments fall before the first frame, during the fade in, and after the switch at
    // 150 ms while the screen is fading out.
    for (const Duration moment : {0ms, 50ms, 200ms}) {
        whitenessAtSwitch.clear();
        show(switching);
        if (moment > 0ms)
            game.advance(moment);
        game.pressBack();
        navigation.forwardAction({.showOverlay = sceneNames::popSignIn});
        // A second outlasts what is left of the transition, so a late switch or a late close would
        // show up here, the close by taking the sign-in popup.
        game.advance(1s);
        EXPECT_EQ(whitenessAtSwitch.size(), 1U) << moment.count();
        EXPECT_EQ(game.overlay(), sceneNames::popSignIn) << moment.count();
        // Takes the sign-in popup away so that the next round starts without an overlay.
        game.pressBack();
    }
}

} // namespace
} // namespace quillo
