/*
 * Brings the title, the hub and three games to chosen moments and saves a picture of each in two
 * window shapes. The pictures are compared with nothing here: a test fails only when a moment is
 * not reached. The games share photograph(), which calls play, win and leave in turn for each
 * window. Each game's fixture supplies those steps, and leave has to end where play can enter
 * again.
 */
#include "castle/castle_play.hpp"
#include "fishy/fishy_play.hpp"
#include "pitchy/pitchy_play.hpp"

// The pictures that a family sees most, at 4:3 and at 16:9, left in the build's gallery folder for people to
// put beside the style sample and judge.
namespace {

using namespace quillo;
using namespace support;

// QUILLO_GALLERY is a macro that the build has to define as the folder's path.
const std::filesystem::path gallery = QUILLO_GALLERY;

struct Window {
    engine::PixelSize size;
    std::string name;
};
const Window windows[] = {{{1024, 768}, "4x3"}, {{1366, 768}, "16x9"}};

// The window's name ends the file name, as in title_4x3.png, so the two shapes do not overwrite
// each other.
void keep(Driver& driver, const std::string& picture, const Window& window) {
    driver.savePicture(gallery / (picture + "_" + window.name + ".png"));
}

TEST(Gallery, TheTitleAndTheSixPlacesOfTheHub) {
    for (const Window& window : windows) {
        // A fresh Game for each window, since here the size is given at construction. The games
        // below keep one driver and resize it.
        Game game({.skipIntroVideo = true, .disableMetagameAutoScrolling = true}, {.window = window.size});
        game.signIn();
        game.app.start();
        // Scenes change over time, so the test waits until the title is current before it counts
        // the pause for the picture.
        ASSERT_TRUE(game.advanceUntil([&] { return game.currentScene() == sceneNames::title; }));
        game.advance(3s);
        keep(game, "title", window);

        game.app.appController.forwardAction({.gotoScene = sceneNames::metagame});
        ASSERT_TRUE(game.advanceUntil([&] { return game.currentScene() == sceneNames::metagame; }));
        game.advance(2s);
        // The cast is to a reference, so it throws if the current scene is not the hub.
        auto& hub = dynamic_cast<metagame::MetagameScene&>(*game.engine().scenes.currentScene());
        const auto& places = game.scenes.metagame.settings().snapPoints;
        ASSERT_EQ(places.size(), 6U);
        for (std::size_t place = 0; place < places.size(); ++place) {
            // snapTo counts places from 1 and snapPoints from 0: index 0 is reached by snapTo(1)
            // and saved as hub_1 with its name.
            hub.world.snapTo(static_cast<int>(place) + 1);
            game.advance(1500ms);
            keep(game, "hub_" + std::to_string(place + 1) + "_" + places[place].name, window);
        }
    }
}

/// How a game is photographed: brought to a level in play, then won.
struct Photographed {
    // Begins the names of the game's pictures, as castle gives castle_play_4x3.png.
    std::string name;
    std::function<void()> play; ///< Enters the game and plays it for a while.
    // Plays the level to its end. False stops the photographing before the picture of the
    // celebration.
    std::function<bool()> win;
    // Runs after each window, the last one included.
    std::function<void()> leave;
};

/// Each game a little into a level, and a second into its celebration, in both windows.
void photograph(Driver& game, const Photographed& photographed) {
    for (const Window& window : windows) {
        // Resized before play, so the game is entered at the size in which it is pictured.
        game.resize(window.size);
        photographed.play();
        keep(game, photographed.name + "_play", window);
        // A failure returns from this function alone, skipping leave and any window still to come.
        // A failed assertion inside play ends only that callback, and the pictures go on.
        ASSERT_TRUE(photographed.win());
        game.advance(1200ms);
        keep(game, photographed.name + "_celebration", window);
        photographed.leave();
    }
}

class CastleGallery : public CastlePlay {
protected:
    /// Taps bucket crabs until half the castle stands, then waits for the next crab to rise.
    void buildHalf() {
        // A limit on the game's clock, so a castle that stops growing ends the loop instead of
        // hanging the test.
        const engine::Duration end = game.engine().scheduler.now() + 60s;
        // Finds the first crab that is up: tappable, visible, and more than 450 past its
        // responseTimer. Gives null when there is none.
        const auto risen = [&]() -> const castle::Crab* {
            const double now = game.engine().scheduler.now().count();
            for (const auto& crab : castle->crabs())
                if (crab->tappable && crab->view->isVisible && now - crab->responseTimer > 450)
                    return crab.get();
            return nullptr;
        };
        // The half is a whole-number division: with 9 blocks the tapping goes on until the next
        // index is 5.
        while (castle->nextBlockIndex() <= castle->blockCount() / 2 && game.engine().scheduler.now() < end) {
            // Only the first risen crab is looked at. If it is no target, the clock runs on until
            // it is no longer the one found.
            const castle::Crab* crab = risen();
            if (crab && crab->isTarget)
                tapCrab(*crab);
            else
                game.advance();
        }
        game.advance(600ms);
        // The picture in play is taken right after this, so it shows a crab that is up.
        ASSERT_TRUE(game.advanceUntil([&] { return risen() != nullptr; }, 10s));
    }
};

TEST_F(CastleGallery, InPlayAndInCelebration) {
    photograph(game, {.name = "castle",
                      .play =
                          [this] {
                              enter().changeLevel(9, 1);
                              buildHalf();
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
                              // One creature is woken first, so the picture holds it together with
                              // those still asleep.
                              ASSERT_TRUE(wake(*fishy->sleeping().front()));
                              game.advance(1500ms);
                              // Paint under way on two more, short of waking them.
                              for (std::size_t i = 0; i < 2 && i < fishy->sleeping().size(); ++i)
                                  paint(*fishy->sleeping()[i], 0, i == 0 ? 0.7 : 0.4);
                              game.advance(600ms);
                          },
                      .win = [this] { return winLevel(); },
                      .leave =
                          [this] {
                              game.pressBack();
                              game.advance(1500ms);
                          }});
}

class SingingGallery : public PitchyPlay {
protected:
    /// One group sings in its happy row while a finger holds a singer, who sings too.
    void solveOneGroupAndHoldAnother() {
        ASSERT_TRUE(followTheSpotlight());
        // The islands that share an id with the first island form one group, and belongOn gives
        // the singers for it.
        const std::vector<pitchy::Island*> group = pitchy->getSocketsWithId(pitchy->sockets().front()->id);
        const auto wanted = belongOn(group);
        // Singers are matched to islands by index, bounded by the shorter list. An island that
        // already has its singer is passed over.
        for (std::size_t i = 0; i < group.size() && i < wanted.size(); ++i)
            if (!group[i]->character) {
                drag(*wanted[i], perch(*group[i]));
                game.advance(400ms);
            }
        game.advance(1200ms);
        // Takes the first singer that can be touched and stands on no island.
        for (const auto& singer : pitchy->characters())
            if (singer->touchable && !singer->stationary && !singer->lastSocket) {
                const engine::Vec2 at = singer->view->position();
                game.press(at);
                game.advance();
                game.slide({1500, 560}, 400ms);
                game.advance(900ms);
                // The finger is still down on return, so the picture in play shows the singer
                // held. The win step lifts it before it solves the level.
                return;
            }
    }
};

TEST_F(SingingGallery, InPlayAndInCelebration) {
    photograph(game, {.name = "singing",
                      .play =
                          [this] {
                              enter().changeLevel(12, 1);
                              game.advance(2500ms);
                              solveOneGroupAndHoldAnother();
                          },
                      .win =
                          [this] {
                              game.lift();
                              game.advance(600ms);
                              // The level is won a moment before its celebration starts.
                              return winLevel() &&
                                     game.advanceUntil([this] { return !pitchy->ships().empty(); });
                          },
                      .leave =
                          [this] {
                              game.pressBack();
                              game.advance(1500ms);
                          }});
}

} // namespace
