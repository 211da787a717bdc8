/*
 * Steps the engine frame by frame and checks when it asks to be drawn and how long its loop may
 * sleep. needsDrawing() answers the first question and restFor() the second: no value means wait
 * for input, zero means come straight back, and anything else is the time to the next timer. The
 * tests call settle() after a change, so that the frame the change itself causes is not counted
 * among those that follow.
 */
#include "engine/display/emitter.hpp"
#include "engine/display/image.hpp"
#include "support/driver.hpp"
#include "support/media.hpp"

#include <gmock/gmock.h>

namespace engine {
namespace {

using namespace support;
using testing::ElementsAreArray;

/// The frames of a stretch of time that asked to be drawn, each drawn as the window's loop would.
struct FramesTest : testing::Test {
    FramesTest() { settle(); }

    std::vector<bool> drawnFrames(int count) {
        std::vector<bool> drawn;
        for (int frame = 0; frame < count; ++frame) {
            driver.advance();
            // Asked after the step and before draw(), because drawing meets the request: a still
            // tree answers true once and then false.
            drawn.push_back(driver.engine().needsDrawing());
            driver.engine().draw();
        }
        return drawn;
    }

    void settle() {
        driver.advance();
        driver.engine().draw();
    }

    bool rests() { return !driver.engine().restFor().has_value(); }

    Driver driver;
    TempFolder folder;
    std::string dot = driver.makePicture("dot.png", Bitmap({8, 8}, Pixel::of(colors::white)));
};

TEST_F(FramesTest, AStillTreeIsNotDrawnAgainAndTheLoopWaitsForInput) {
    driver.root().add<Image>(dot).moveTo({500, 500});
    driver.engine().redraw(); // The test changes the tree outside any callback.
    EXPECT_THAT(drawnFrames(2), ElementsAreArray({true, false}));
    EXPECT_THAT(drawnFrames(30), ElementsAreArray(std::vector<bool>(30, false)));
    EXPECT_TRUE(rests());

    driver.press({500, 500});
    EXPECT_TRUE(driver.engine().needsDrawing());
    driver.engine().draw();
    driver.lift();
    EXPECT_TRUE(driver.engine().needsDrawing());
    driver.engine().draw();

    driver.window().resize({800, 800});
    EXPECT_THAT(drawnFrames(2), ElementsAreArray({true, false}));
}

TEST_F(FramesTest, ATimerWakesTheLoopWhenItFallsDueAndItsFrameIsDrawn) {
    auto& image = driver.root().add<Image>(dot);
    driver.scope().after(500ms, [&] { image.x = 300; });
    settle();
    ASSERT_TRUE(driver.engine().restFor());
    // settle() has already used one frame of the 500 ms.
    EXPECT_NEAR(driver.engine().restFor()->count(), 500 - Driver::frameTime.count(), 1e-6);

    const std::vector<bool> drawn = drawnFrames(40);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), true), 1);
    // A frame lasts a sixtieth of a second, so 500 ms are 30 frames. settle() took the first, and
    // index 28 is the 29th of the rest.
    EXPECT_TRUE(drawn[28]) << "due 500 ms after the frame before the last settling";
    EXPECT_EQ(image.x, 300);
    EXPECT_TRUE(rests());
}

TEST_F(FramesTest, AMotionIsDrawnEveryFrameUntilItEnds) {
    auto& image = driver.root().add<Image>(dot);
    driver.scope().animate(image, {.x = 900, .time = 100ms});
    settle();
    EXPECT_EQ(driver.engine().restFor(), Duration{});
    const std::vector<bool> drawn = drawnFrames(12);
    // 100 ms are six frames and settle() took one, so indices 0 to 4 must be drawn. Index 5, just
    // past the end, is left open, and from 6 on nothing moves.
    EXPECT_THAT(std::vector(drawn.begin(), drawn.begin() + 5), ElementsAreArray(std::vector<bool>(5, true)));
    EXPECT_THAT(std::vector(drawn.begin() + 6, drawn.end()), ElementsAreArray(std::vector<bool>(6, false)));
    EXPECT_TRUE(rests());
}

TEST_F(FramesTest, ParticlesAreDrawnWhileTheyLiveAndAPausedEmitterStandsStill) {
    auto& emitter = driver.root().add<Emitter>(
        EmitterDescription{.rate = 10, .duration = 200ms, .lifetime = {0.3, 0.3}, .speed = {100, 100}},
        driver.stage().pictures().get(dot));
    settle();
    EXPECT_THAT(drawnFrames(3), ElementsAreArray({false, false, false})) << "paused until started";

    emitter.start();
    // Born at 0 and 100 ms, each lives 300 ms: 24 frames.
    const std::vector<bool> drawn = drawnFrames(40);
    EXPECT_THAT(std::vector(drawn.begin(), drawn.begin() + 24),
                ElementsAreArray(std::vector<bool>(24, true)));
    EXPECT_THAT(std::vector(drawn.begin() + 24, drawn.end()), ElementsAreArray(std::vector<bool>(16, false)));
    EXPECT_EQ(emitter.particleCount(), 0U);

    emitter.start();
    // The particle born at the start has lived 100 of its 300 ms, so the emitter is paused with
    // something still to show, yet it asks for no frames.
    driver.advance(100ms);
    emitter.pause();
    settle();
    EXPECT_THAT(drawnFrames(3), ElementsAreArray({false, false, false}));
    EXPECT_TRUE(rests());
}

TEST_F(FramesTest, AwaitedRepliesAndEndsOfSoundsKeepTheLoopPollingWithoutDrawing) {
    Audio& audio = driver.engine().ports.audio;
    bool ended = false;
    audio.play(audio.load(folder.write("a.wav", steadyWav(100ms))), {.onEnd = [&] { ended = true; }});
    settle();
    // The end of a sound is found by polling, so the loop may not sleep, but nothing on the screen
    // has changed.
    EXPECT_EQ(driver.engine().restFor(), Duration{});
    EXPECT_FALSE(driver.engine().needsDrawing());
    driver.advance(100ms);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(driver.engine().needsDrawing()) << "a callback ran";
    settle();
    EXPECT_TRUE(rests());

    bool replied = false;
    driver.engine().ports.http.send({.url = "http://127.0.0.1:1/"},
                                    [&](const HttpResponse&) { replied = true; });
    EXPECT_EQ(driver.engine().restFor(), Duration{});
    // The reply must arrive before the test returns, since its callback writes to a local
    // variable.
    driver.awaitReplies();
    EXPECT_TRUE(replied);
    EXPECT_TRUE(driver.engine().needsDrawing());
}

} // namespace
} // namespace engine
