#include "activities/fishy/sketchpad.hpp"
#include "application/scene_names.hpp"
#include "support/game.hpp"

#include <gmock/gmock.h>

namespace {

using namespace quillo;
using namespace quillo::fishy;
using namespace support;
using namespace testing;

constexpr engine::Color green{0.2, 0.8, 0.2};

class Sketching : public Test {
protected:
    Sketching() {
        game.defineBlank(sceneNames::title);
        game.app.start();
        game.engine().scenes.gotoScene(sceneNames::title);
        game.advance(100ms);
        game.engine().stage.touches().multitouch = true;
        auto& made = game.root().add<Sketchpad>(engine::Size{2048, 1536}, 40, 5);
        made.moveTo(engine::Screen::centre);
        made.clear(engine::colors::white);
        pad = made;
    }
    bool painted(engine::Vec2 at) { return game.pixel(at) == green || near(game.pixel(at), green); }
    static bool near(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.02 && std::abs(a.g - b.g) < 0.02 && std::abs(a.b - b.b) < 0.02;
    }

    Game game;
    engine::Handle<Sketchpad> pad;
};

TEST_F(Sketching, FingersPaintRoundStrokesThatSurviveTheirCommit) {
    game.press({400, 400});
    EXPECT_TRUE(painted({400, 400})) << "paint shows in the frame after its touch";
    for (int x = 420; x <= 800; x += 20) {
        game.move({static_cast<double>(x), 400});
        game.advance(50ms);
    }
    for (double x = 400; x <= 800; x += 5)
        EXPECT_TRUE(painted({x, 400})) << "across the commits, the stroke goes on unbroken, at " << x;
    EXPECT_TRUE(painted({800, 418})) << "round at its end";
    EXPECT_FALSE(painted({800, 430}));
    game.lift();
    game.advance(600ms);
    EXPECT_EQ(pad->strokeGroupCount(), 0u) << "baked into the picture";
    EXPECT_TRUE(painted({500, 400}));
}

TEST_F(Sketching, SmallMovesWaitAndTheSixthFingerDrawsNothing) {
    game.press({1000, 300}, 1);
    game.move({1007, 300}, 1);
    EXPECT_EQ(pad->getTouchForId(1)->last, (engine::Vec2{1000 - 1024, 300 - 768}));
    game.move({1014, 300}, 1);
    EXPECT_EQ(pad->getTouchForId(1)->last, (engine::Vec2{1014 - 1024, 300 - 768}));

    for (engine::TouchId finger = 2; finger <= 6; ++finger)
        game.press({200.0 * finger, 1000}, finger);
    EXPECT_EQ(pad->getTouchCount(), 5);
    EXPECT_FALSE(pad->getTouchForId(6));
    game.move({1200, 1100}, 6);
    game.lift(6);
    game.advance();
    EXPECT_FALSE(painted({1200, 1000}));
    EXPECT_FALSE(painted({1200, 1100}));
    EXPECT_EQ(pad->getTouchCount(), 5);
}

TEST_F(Sketching, EndingTouchesStopsFingersUntilTheyLift) {
    game.press({300, 300});
    game.move({340, 300});
    pad->endTouches();
    game.move({600, 300});
    game.advance();
    EXPECT_TRUE(painted({320, 300}));
    EXPECT_FALSE(painted({500, 300}));
    game.lift();
    game.press({600, 600});
    EXPECT_TRUE(painted({600, 600}));
    game.lift();

    // Strokes not yet committed vanish when the pad is disabled.
    game.press({900, 900});
    pad->disable();
    game.advance();
    EXPECT_FALSE(painted({900, 900}));
    game.move({950, 900});
    EXPECT_FALSE(painted({950, 900}));
    game.lift();

    pad->enable();
    pad->clear(green);
    game.advance();
    EXPECT_TRUE(painted({5, 5}));
}

} // namespace
