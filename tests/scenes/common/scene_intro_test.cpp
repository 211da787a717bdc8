/*
 * Plays the intro on a controlled clock and checks how the film fills the window, when it gives
 * way to the next scene and what can cut it short. White pixels mean that the film does not cover
 * a point. Touches count from the third second on, and the end of the film leads on without one.
 * The scene history is checked as well, because the intro must not stay in it once it is over.
 */
#include "application/scene_names.hpp"
#include "support/game.hpp"
#include "support/matchers.hpp"

namespace quillo {
namespace {

using namespace engine;
using namespace support;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

struct Intro : Game {
    explicit Intro(Settings settings = {}, const DriverOptions& options = {})
        : Game(std::move(settings), options) {
        // Both scenes are defined before the start because the intro can lead to either, depending
        // on the settings.
        defineBlank(sceneNames::welcome);
        defineBlank(sceneNames::metagame);
        app.start();
    }
};

TEST(SceneIntro, TheFilmFillsAnyWindowAndLeadsOnWhenItEnds) {
    Intro game;
    game.advance(2s);
    EXPECT_THAT(game.pixel({5, 1530}), Not(looksLike(colors::white)));
    game.resize({1920, 1080});
    // At 1920 by 1080 the visible area is about 2731 units wide and begins near -341, so this
    // point is just inside the left edge of the window, outside the content.
    EXPECT_THAT(game.pixel({-335, 5}), Not(looksLike(colors::white)));

    // At 3.5 seconds the film is still running; at 5 seconds it has ended.
    game.advance(1500ms);
    EXPECT_THAT(game.app.appController.sceneHistory, ElementsAre(sceneNames::intro));
    game.advance(1500ms);
    EXPECT_THAT(game.app.appController.sceneHistory, ElementsAre(sceneNames::welcome));
    EXPECT_THAT(game.pixel(Screen::centre), looksLike(colors::white));
    EXPECT_TRUE(game.takeProblems().empty());
}

TEST(SceneIntro, ATouchSkipsItFromTheThirdSecondOnAlsoBesideAnAndroidFilm) {
    Intro game({}, {.device = androidTablet()});
    const Vec2 aboveTheFilm{1024, 180};
    game.advance(2990ms);
    EXPECT_THAT(game.pixel(aboveTheFilm), looksLike(colors::white));
    // On this tablet the film keeps bars: its upper edge lies between 180 and 205.
    EXPECT_THAT(game.pixel({1024, 205}), Not(looksLike(colors::white)));
    game.press(aboveTheFilm);
    game.lift();
    EXPECT_EQ(game.currentScene(), sceneNames::intro);

    // The finger goes down at 2990 ms and lifts at 3001 ms. That skips the film, while the press
    // and lift at 2990 ms did not.
    game.press(aboveTheFilm);
    game.advance(11ms);
    game.lift();
    EXPECT_EQ(game.currentScene(), sceneNames::welcome);
}

TEST(SceneIntro, AMissingFilmIsLoggedAndWaitsForATouch) {
    // Declared before the game so that the folder outlives it. It holds a strings file but no
    // film, and the film must be the one error logged.
    TempFolder assets;
    assets.write("lang/nimbraStrings_en.json", "{}");
    Intro game({.logChannels = std::vector<std::string>{}}, {.assets = assets.path()});
    game.advance(10s);
    EXPECT_THAT(game.logged("<error>"), ElementsAre(HasSubstr("videos/intro.mp4")));
    EXPECT_EQ(game.currentScene(), sceneNames::intro);
    game.tap(Screen::centre);
    EXPECT_EQ(game.currentScene(), sceneNames::welcome);
}

TEST(SceneIntro, TheSimulatorSkipsIt) {
    DeviceFacts simulator = iPad();
    simulator.simulator = true;
    // The scene is read before any frame has run, so the film is passed over during the start
    // itself.
    EXPECT_EQ(Intro({}, {.device = simulator}).currentScene(), sceneNames::welcome);
}

TEST(SceneIntro, LeftForTheHubItIsOverForGood) {
    Intro game({.skipToMetagame = true});
    int changes = 0;
    // Listening begins after the start, so the first scene is not counted. Ten seconds outlast the
    // film, and its end would show as a second change.
    game.scope().on(game.engine().scenes.sceneChanged, [&](auto&, auto&) { ++changes; });
    game.advance(10s);
    EXPECT_EQ(changes, 1);
    EXPECT_THAT(game.app.appController.sceneHistory, ElementsAre(sceneNames::metagame));
}

} // namespace
} // namespace quillo
