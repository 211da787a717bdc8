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

class CastleGallery : public CastlePlay {};

TEST_F(CastleGallery, InPlayAndInCelebration) {
    for (const Window& window : windows) {
        game.resize(window.size);
        castle::Castle& castle = enter();
        castle.changeLevel(9, 1);
        game.advance(2500ms);
        keep(game, "castle_play", window);
        ASSERT_TRUE(buildTheCastle());
        game.advance(1200ms);
        keep(game, "castle_celebration", window);
        leaveThroughTheHub();
    }
}

class ColouringGallery : public FishyPlay {};

TEST_F(ColouringGallery, InPlayAndInCelebration) {
    for (const Window& window : windows) {
        game.resize(window.size);
        fishy::Fishy& fishy = enter();
        fishy.changeLevel(20, 1);
        game.advance(500ms);
        ASSERT_TRUE(wake(*fishy.sleeping().front()));
        game.advance(1500ms);
        keep(game, "colouring_play", window);
        ASSERT_TRUE(winLevel());
        game.advance(1200ms);
        keep(game, "colouring_celebration", window);
        game.pressBack();
        game.advance(1500ms);
    }
}

class SingingGallery : public PitchyPlay {};

TEST_F(SingingGallery, InPlayAndInCelebration) {
    for (const Window& window : windows) {
        game.resize(window.size);
        pitchy::Pitchy& pitchy = enter();
        pitchy.changeLevel(12, 1);
        game.advance(2500ms);
        keep(game, "singing_play", window);
        ASSERT_TRUE(winLevel());
        game.advance(1200ms);
        keep(game, "singing_celebration", window);
        game.pressBack();
        game.advance(1500ms);
    }
}

} // namespace
