/*
 * Starts the game with development settings that must keep the screenshot tour from running: once
 * because it is switched off, once because the service is the production one. The first start has
 * to go on to the usual welcome screen, the second has to stop with an exception. Settings are
 * changed before the game is built from them.
 */
#include "application/scene_names.hpp"
#include "tour_game.hpp"

namespace quillo::devtools {
namespace {

using namespace std::chrono_literals;
using testing::IsEmpty;

TEST(DevelopmentChecks, WithoutTheTourOnlyTheTextsAreLoadedAgainAndTheAppStartsAsUsual) {
    Settings settings = TourGame::tourSettings();
    settings.localeScreenShots = false;
    TourGame tour(settings);
    tour.game.system().setLanguage("fr");
    tour.game.app.start();
    EXPECT_EQ(tour.game.app.appDelegate.vocalith.locale(), "fr");

    tour.run(10s);
    EXPECT_EQ(tour.game.currentScene(), sceneNames::welcome);
    EXPECT_THAT(tour.pictures(), IsEmpty());
    EXPECT_THAT(tour.game.logged("Executing test:"), IsEmpty());
    // The keyboard still comes to a field.
    tour.game.app.appController.forwardAction({.showOverlay = sceneNames::popSignIn});
    tour.run(100ms);
    EXPECT_NE(tour.game.stage().keyboard().holder(), nullptr);
}

TEST(DevelopmentChecks, TheTourRefusesTheProductionServiceAndStopsTheStart) {
    Settings settings = TourGame::tourSettings();
    settings.remoteHost = "https://" + std::string(productionHost) + "/v2";
    TourGame tour(settings);
    // The inner catch checks the message, which EXPECT_THROW cannot do, and throws again so that
    // the type is checked too.
    EXPECT_THROW(
        {
            try {
                tour.game.app.start();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "Please don't test with the production server");
                throw;
            }
        },
        std::runtime_error);
    // Running the clock on shows that nothing was scheduled before the refusal.
    tour.run(5s);
    EXPECT_EQ(tour.game.currentScene(), "");
    EXPECT_THAT(tour.pictures(), IsEmpty());
}

} // namespace
} // namespace quillo::devtools
