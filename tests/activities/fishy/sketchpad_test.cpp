/*
 * Plays fingers on a Sketchpad and checks the result by pixels read back, by the number of stroke
 * groups not yet committed, and by the painter's running counts of triangles and passes. The
 * fixture puts one white pad on the title scene, and the tests then press, move, lift and advance
 * the clock. Time matters: a stroke is first shown live and is baked into the picture only as the
 * clock runs, so a test that wants committed paint waits 600ms after lifting. Touches and pixel
 * reads share window coordinates of 2048 by 1536, while the pad's own points count from its
 * centre.
 */
#include "activities/fishy/sketchpad.hpp"
#include "application/scene_names.hpp"
#include "support/game.hpp"

#include <gmock/gmock.h>

namespace {

using namespace quillo;
using namespace quillo::fishy;
using namespace support;
using namespace testing;

// The pad's stroke colour until a test sets another, and so the default that painted() looks for.
constexpr engine::Color green{0.2, 0.8, 0.2};

class Sketching : public Test {
protected:
    Sketching() {
        game.defineBlank(sceneNames::title);
        game.app.start();
        game.engine().scenes.gotoScene(sceneNames::title);
        game.advance(100ms);
        // Without this the tests with five fingers down at once could not be played.
        game.engine().stage.touches().multitouch = true;
        auto& made = game.root().add<Sketchpad>(engine::Size{2048, 1536}, 40, 5);
        made.moveTo(engine::Screen::centre);
        made.clear(engine::colors::white);
        pad = made;
    }
    // The tolerance in near() is 0.02 a channel, about 5 steps of 255, so rounding in the frame
    // passes but another colour does not. Alpha is not compared.
    bool painted(engine::Vec2 at, engine::Color color = green) {
        return game.pixel(at) == color || near(game.pixel(at), color);
    }
    /// A frame in the window, as the loop draws it; the triangles that it took.
    std::size_t frame() {
        // The painter's counts only run up, so a frame's cost is the difference across draw(). No
        // clock time is advanced here.
        const std::size_t before = game.stage().painter().counts().triangles;
        game.engine().draw();
        return game.stage().painter().counts().triangles - before;
    }
    /// Five fingers, each down a line of ten moves, with a tick between moves and a frame when asked.
    std::size_t scribble(bool drawn) {
        std::size_t triangles = 0;
        for (engine::TouchId finger = 0; finger < 5; ++finger)
            game.press({300.0 + 300 * finger, 300}, finger);
        for (int step = 1; step <= 40; ++step) {
            // Finger 0 keeps to x 260 to 340 and the next to 560 to 640, so the wavy lines never
            // meet. Forty steps of 25 bring each finger from y 300 to 1300.
            for (engine::TouchId finger = 0; finger < 5; ++finger)
                game.move({300.0 + 300 * finger + 40 * std::sin(step * 0.3 + finger), 300.0 + 25 * step},
                          finger);
            game.advance();
            // The result is the dearest single frame, not the sum, and stays 0 when no frames are
            // asked for.
            if (drawn)
                triangles = std::max(triangles, frame());
        }
        for (engine::TouchId finger = 0; finger < 5; ++finger)
            game.lift(finger);
        // Long enough after the lift for the strokes to be committed, so callers find them in the
        // picture.
        game.advance(600ms);
        return triangles;
    }
    static bool near(engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 0.02 && std::abs(a.g - b.g) < 0.02 && std::abs(a.b - b.b) < 0.02;
    }

    Game game;
    engine::Handle<Sketchpad> pad;
};

TEST_F(Sketching, FingersPaintRoundStrokesThatSurviveTheirCommit) {
    game.press({400, 400});
    EXPECT_TRUE(painted({400, 400})) << "paint shows in the frame after its touch";
    // Twenty moves at 50ms take a whole second, so commits fall in the middle of the stroke and
    // not only at its end.
    for (int x = 420; x <= 800; x += 20) {
        game.move({static_cast<double>(x), 400});
        game.advance(50ms);
    }
    // Steps of 5 between moves 20 apart also read the joins and the stretches between the touched
    // points.
    for (double x = 400; x <= 800; x += 5)
        EXPECT_TRUE(painted({x, 400})) << "across the commits, the stroke goes on unbroken, at " << x;
    // The stroke ends at (800, 400). Paint 18 below that point and none 30 below puts the radius
    // between the two.
    EXPECT_TRUE(painted({800, 418})) << "round at its end";
    EXPECT_FALSE(painted({800, 430}));
    game.lift();
    game.advance(600ms);
    EXPECT_EQ(pad->strokeGroupCount(), 0u) << "baked into the picture";
    EXPECT_TRUE(painted({500, 400}));
}

TEST_F(Sketching, LiveStrokesShowAtOnceAndGoIntoTheCopyEveryFewFrames) {
    // The cost of a frame with nothing drawn on the pad, against which the later frames are
    // measured.
    const std::size_t bare = frame();
    const std::size_t passes = game.stage().painter().counts().passes;
    for (engine::TouchId finger = 0; finger < 5; ++finger) {
        game.press({300.0 + 300 * finger, 300}, finger);
        for (int step = 1; step <= 10; ++step) {
            game.move({300.0 + 300 * finger, 300.0 + 100 * step}, finger);
            frame();
        }
    }
    // One group for each finger. The loop above draws frames but never advances the game, so the
    // strokes are still live.
    EXPECT_EQ(pad->strokeGroupCount(), 5u) << "not yet committed";
    const std::size_t copies = game.stage().painter().counts().passes - passes;
    EXPECT_GT(copies, 0u);
    EXPECT_LT(copies, 50u / 2) << "fifty frames, each with a new move, and far fewer passes into the copy";
    // This runs one frame fewer than framesBeforeCopying. The frame measured next is the one that
    // completes the count, and it must already be as cheap as a bare one.
    for (int wait = 1; wait < engine::Snapshot::framesBeforeCopying; ++wait)
        frame();
    EXPECT_EQ(frame(), bare) << "frames without a new move soon cost what a bare one does";
    game.move({1500, 1400}, 4);
    EXPECT_TRUE(painted({1500, 1350})) << "read before the frame that draws it";
    const engine::Bitmap captured = game.stage().capture();
    // The capture has the size of the window's pixels, half the coordinates used for touches:
    // (1500, 1350) is found at (750, 675).
    EXPECT_EQ(captured.at(750, 675).color(), game.pixel({1500, 1350})) << "and so captured";
    EXPECT_LT(frame(), bare + 1000) << "the newest segment and dot alone";

    // They still show whole: over a stamp, and in a new colour that the line takes at its next move.
    auto& stamp = game.root().add<engine::Rect>(engine::Size{400, 200}, engine::Color{0, 0, 1});
    // Counted from the centre, this is window point (600, 768), so the stamp covers x 400 to 800
    // and y 668 to 868. Finger 1's stroke at x 600 crosses it.
    stamp.moveTo({-424, 0});
    pad->stampObject(stamp);
    frame();
    EXPECT_TRUE(painted({500, 700}, {0, 0, 1}));
    EXPECT_TRUE(painted({600, 750})) << "a stroke over the stamp";
    constexpr engine::Color red{1, 0, 0};
    pad->setStrokeColor(red);
    game.move({900, 1400}, 2);
    frame();
    // Finger 2 had dots at y 300 and 400, so 350 is line only. Its one new move recolours the
    // whole live line, while dots already laid stay green and finger 3, which has not moved, keeps
    // its colour.
    EXPECT_TRUE(painted({900, 350}, red)) << "the line between two dots";
    EXPECT_TRUE(painted({900, 400}, green)) << "a dot drawn before";
    EXPECT_TRUE(painted({1200, 350})) << "another finger's line";

    pad->disable();
    frame();
    EXPECT_TRUE(painted({600, 400}, engine::colors::white)) << "taken off without being kept";
    // The stamp went into the picture itself, so it outlasts the strokes that disable() drops.
    EXPECT_TRUE(painted({500, 700}, {0, 0, 1}));
}

// The frames draw each part into a copy of the paint, and a commit keeps that copy as the paint: what is
// kept must be what baking the same strokes gives.
TEST_F(Sketching, CommitsKeepWhatTheFramesShowedWithoutDrawingItAllInOneFrame) {
    const std::size_t bare = frame();
    const std::size_t most = scribble(true);
    const engine::Bitmap shown = game.stage().capture();
    EXPECT_EQ(pad->strokeGroupCount(), 0u);

    // The second run must start from the same white paint as the first, with no stroke left over.
    pad->disable();
    pad->clear(engine::colors::white);
    pad->enable();
    const std::size_t committed = game.stage().painter().counts().triangles;
    // With no frames drawn, the triangles counted here are those of baking the strokes, the
    // measure for the frames of the first run.
    scribble(false);
    const std::size_t baked = game.stage().painter().counts().triangles - committed;
    const engine::Bitmap kept = game.stage().capture();
    ASSERT_EQ(shown.size, kept.size);
    // The largest difference of any colour channel at any pixel, so a single wrong spot is enough
    // to fail.
    int worst = 0;
    for (std::size_t i = 0; i < kept.pixels.size(); ++i)
        worst = std::max({worst, std::abs(shown.pixels[i].r - kept.pixels[i].r),
                          std::abs(shown.pixels[i].g - kept.pixels[i].g),
                          std::abs(shown.pixels[i].b - kept.pixels[i].b)});
    EXPECT_LE(worst, 2) << "the parts are drawn in another order, which rounds otherwise at their edges";
    // Finger 0 at step 16: y is 300 + 25 * 16 = 700. This keeps two equally blank pictures from
    // passing as alike.
    EXPECT_TRUE(painted({300 + 40 * std::sin(16 * 0.3), 700}));
    EXPECT_LT(most, bare + baked / 10) << "no frame draws a commit's strokes";
}

TEST_F(Sketching, SmallMovesWaitAndTheSixthFingerDrawsNothing) {
    game.press({1000, 300}, 1);
    // Seven units are too few to be recorded. The next move is only 7 further on but 14 from the
    // recorded point, so distance is measured from the last point kept, not from the last event.
    game.move({1007, 300}, 1);
    EXPECT_EQ(pad->getTouchForId(1)->last, (engine::Vec2{1000 - 1024, 300 - 768}));
    game.move({1014, 300}, 1);
    EXPECT_EQ(pad->getTouchForId(1)->last, (engine::Vec2{1014 - 1024, 300 - 768}));

    // Finger 1 is still down, so fingers 2 to 5 fill the five places and finger 6 is refused.
    for (engine::TouchId finger = 2; finger <= 6; ++finger)
        game.press({200.0 * finger, 1000}, finger);
    EXPECT_EQ(pad->getTouchCount(), 5);
    EXPECT_FALSE(pad->getTouchForId(6));
    game.move({1200, 1100}, 6);
    game.lift(6);
    game.advance();
    EXPECT_FALSE(painted({1200, 1000}));
    EXPECT_FALSE(painted({1200, 1100}));
    // Lifting a finger that was never taken in must not free a place held by another.
    EXPECT_EQ(pad->getTouchCount(), 5);
}

TEST_F(Sketching, EndingTouchesStopsFingersUntilTheyLift) {
    game.press({300, 300});
    game.move({340, 300});
    pad->endTouches();
    // The finger is still down but its touch has ended: paint up to x 340 stays and this move adds
    // none. Only a lift and a new press start a stroke again.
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
    // The finger has stayed down since before disable(), and its moves must not paint either.
    game.move({950, 900});
    EXPECT_FALSE(painted({950, 900}));
    game.lift();

    pad->enable();
    pad->clear(green);
    game.advance();
    EXPECT_TRUE(painted({5, 5}));
}

} // namespace
