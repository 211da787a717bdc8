/*
 * Checks that replies and ends of sounds come back through the engine, by way of awaitReplies()
 * and advance().
 */
#include "support/driver.hpp"
#include "support/media.hpp"

#include <gmock/gmock.h>

namespace engine {
namespace {

using namespace support;

TEST(Replies, ArriveThroughTheEventLoopAndMayAskAgain) {
    Driver driver;
    int replies = 0;
    const std::function<void()> ask = [&] {
        driver.engine().ports.http.send({.url = "http://127.0.0.1:1/"}, [&](const HttpResponse&) {
            // Replies 1 and 2 ask again and the third stops. Waiting for them moves the engine's
            // clock by nothing.
            if (++replies < 3)
                ask();
        });
    };
    ask();
    driver.awaitReplies();
    EXPECT_EQ(replies, 3);
    EXPECT_EQ(driver.scope().now(), 0ms);
}

TEST(Replies, TheEndOfASoundWaitsWhileTheAppIsSuspended) {
    const TempFolder folder;
    Driver driver;
    Audio& audio = driver.engine().ports.audio;
    bool ended = false;
    audio.play(audio.load(folder.write("a.wav", steadyWav(500ms))), {.onEnd = [&] { ended = true; }});

    driver.engine().handle(SystemEvent::suspend);
    driver.advance(1s);
    driver.engine().handle(SystemEvent::resume);
    // The suspended second does not count: 499 ms of the sound have played here, and 501 after the
    // next step.
    driver.advance(499ms);
    EXPECT_FALSE(ended);
    driver.advance(2ms);
    EXPECT_TRUE(ended);
}

} // namespace
} // namespace engine
