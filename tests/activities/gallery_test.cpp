#include "castle/castle_play.hpp"
#include "fishy/fishy_play.hpp"
#include "pitchy/pitchy_play.hpp"

// The pictures that a family sees most, at 4:3 and at 16:9, left in the build's gallery folder for people to
// put beside the style sample and judge.
namespace {

using namespace quillo;
using namespace support;

const std::filesystem::path gallery = QUILLO_GALLERY;

struct Window {
    engine::PixelSize size;
    std::string name;
};
const Window windows[] = {{{1024, 768}, "4x3"}, {{1366, 768}, "16x9"}};

void keep(Driver& driver, const std::string& picture, const Window& window) {
    driver.savePicture(gallery / (picture + "_" + window.name + ".png"));
}

TEST(Gallery, TheTitleAndTheSixPlacesOfTheHub) {
    for (const Window& window : windows) {
        Game game({.skipIntroVideo = true, .disableMetagameAutoScrolling = true}, {.window = window.size});
        game.signIn();
        game.app.start();
        ASSERT_TRUE(game.advanceUntil([&] { return game.currentScene() == sceneNames::title; }));
        game.advance(3s);
        keep(game, "title", window);

        game.app.appController.forwardAction({.gotoScene = sceneNames::metagame});
        ASSERT_TRUE(game.advanceUntil([&] { return game.currentScene() == sceneNames::metagame; }));
        game.advance(2s);
        auto& hub = dynamic_cast<metagame::MetagameScene&>(*game.engine().scenes.currentScene());
        const auto& places = game.scenes.metagame.settings.snapPoints;
        ASSERT_EQ(places.size(), 6U);
        for (std::size_t place = 0; place < places.size(); ++place) {
            hub.world.snapTo(static_cast<int>(place) + 1);
            game.advance(1500ms);
            keep(game, "hub_" + std::to_string(place + 1) + "_" + places[place].name, window);
        }
    }
}

/// How a game is photographed: brought to a level in play, then won.
struct Photographed {
    std::string name;
    std::function<void()> play; ///< Enters the game and plays it for a while.
    std::function<bool()> win;
    std::function<void()> leave;
};

/// Each game a little into a level, and a second into its celebration, in both windows.
void photograph(Driver& game, const Photographed& photographed) {
    for (const Window& window : windows) {
        game.resize(window.size);
        photographed.play();
        keep(game, photographed.name + "_play", window);
        ASSERT_TRUE(photographed.win());
        game.advance(1200ms);
        keep(game, photographed.name + "_celebration", window);
        photographed.leave();
    }
}

class CastleGallery : public CastlePlay {};

TEST_F(CastleGallery, InPlayAndInCelebration) {
    photograph(game, {.name = "castle",
                      .play =
                          [this] {
                              enter().changeLevel(9, 1);
                              game.advance(2500ms);
                          },
                      .win = [this] { return buildTheCastle(); },
                      .leave = [this] { leaveThroughTheHub(); }});
}

class ColouringGallery : public FishyPlay {};

TEST_F(ColouringGallery, InPlayAndInCelebration) {
    photograph(game, {.name = "colouring",
                      .play =
                          [this] {
                              enter().changeLevel(20, 1);
                              game.advance(500ms);
                              ASSERT_TRUE(wake(*fishy->sleeping().front()));
                              game.advance(1500ms);
                          },
                      .win = [this] { return winLevel(); },
                      .leave =
                          [this] {
                              game.pressBack();
                              game.advance(1500ms);
                          }});
}

class SingingGallery : public PitchyPlay {};

TEST_F(SingingGallery, InPlayAndInCelebration) {
    photograph(game, {.name = "singing",
                      .play =
                          [this] {
                              enter().changeLevel(12, 1);
                              game.advance(2500ms);
                          },
                      .win = [this] { return winLevel(); },
                      .leave =
                          [this] {
                              game.pressBack();
                              game.advance(1500ms);
                          }});
}

} // namespace
