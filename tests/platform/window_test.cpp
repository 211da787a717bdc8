/*
 * Feeds hand-made SDL events through the driver's window and checks what the engine hears of them,
 * then checks the frame pacer's arithmetic alone with invented times. The fixture queues an event
 * and pumps straight away, so its effect can be tested as soon as the send returns. Unclaimed
 * touches collect in one list in order of arrival, and the assertions index that list, so the
 * order of the sends matters.
 */
#include "platform/event_loop.hpp"
#include "support/driver.hpp"
#include "support/matchers.hpp"

#include <SDL.h>

namespace platform {
namespace {

using namespace engine;
using namespace support;
using testing::ElementsAre;

struct WindowTest : testing::Test {
    WindowTest() {
        // Whatever is already queued is handled before the listener exists, so the list starts
        // empty.
        driver.window().pump(driver.engine());
        driver.stage().touches().multitouch = true;
        driver.scope().on(driver.stage().touches().unclaimed,
                          [this](const Touch& touch) { touches.push_back(touch); });
    }

    void send(SDL_Event event) {
        SDL_PushEvent(&event);
        driver.window().pump(driver.engine());
    }

    void sendWindowEvent(Uint8 what) { send({.window = {.type = SDL_WINDOWEVENT, .event = what}}); }

    Driver driver{{.window = {1365, 768}}};
    std::vector<Touch> touches;
};

TEST_F(WindowTest, MouseAndFingersBecomeTouchesInContentUnits) {
    // Neither motion without a held button nor the right button makes a touch; the first entry
    // comes from the left button.
    send({.motion = {.type = SDL_MOUSEMOTION, .x = 5, .y = 5}});
    send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT, .state = SDL_PRESSED}});
    send({.button = {.type = SDL_MOUSEBUTTONDOWN,
                     .button = SDL_BUTTON_LEFT,
                     .state = SDL_PRESSED,
                     .x = 0,
                     .y = 100}});
    send({.tfinger = {.type = SDL_FINGERDOWN, .touchId = 4, .fingerId = 0, .x = 0.5F, .y = 0.25F}});
    send({.tfinger = {.type = SDL_FINGERUP, .touchId = 4, .fingerId = 0, .x = 1, .y = 0.25F}});
    sendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);

    ASSERT_EQ(touches.size(), 4U);
    // The 768 pixels of height span 1536 units, two per pixel. The middle of pixel row 100 is
    // 100.5, hence 201. The width is 2730 units around a centre of 1024, so the left edge is at
    // -341 and the middle of column 0 at -340.
    EXPECT_THAT(touches[0].position, isNear({-340, 201}));
    EXPECT_THAT(touches[1].position, isNear({1024, 384}));
    EXPECT_NE(touches[1].id, touches[0].id);
    EXPECT_EQ(std::pair(touches[2].id, touches[2].phase), std::pair(touches[1].id, TouchPhase::ended));
    // The mouse button is still down when focus goes, so its touch is cancelled; the finger has
    // already lifted and adds nothing.
    EXPECT_EQ(std::pair(touches[3].id, touches[3].phase), std::pair(touches[0].id, TouchPhase::cancelled));
}

TEST_F(WindowTest, KeysTextAndTheWindowsStateReachTheEngine) {
    std::vector<std::string> heard;
    driver.scope().on(driver.engine().key, [&](const Key& key) { heard.push_back(key.name); });
    driver.scope().on(driver.engine().typed, [&](const std::string& text) { heard.push_back(text); });
    send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_RETURN}}});
    send({.text = {SDL_TEXTINPUT, 0, 0, "é"}});

    sendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(driver.engine().isSuspended());
    sendWindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(driver.engine().isSuspended());

    // Just the release of escape is sent, and it is heard as "back".
    send({.key = {.type = SDL_KEYUP, .keysym = {.sym = SDLK_ESCAPE}}});
    EXPECT_THAT(heard, ElementsAre("return", "é", "back"));
    EXPECT_TRUE(driver.engine().hasExited());
}

TEST(FramePacer, KeepsItsBeatAndDoesNotRushAfterALateFrame) {
    const FramePacer::Clock::time_point start;
    FramePacer pacer(start);
    EXPECT_EQ(pacer.next(start + 3ms), start + FramePacer::period);
    // The second beat is counted from the start, not from the call at 25 ms, so small delays do
    // not add up.
    EXPECT_EQ(pacer.next(start + 25ms), start + 2 * FramePacer::period);
    // After a long gap the missed beats are dropped: the frame is due at once, and the next one is
    // a period after it.
    EXPECT_EQ(pacer.next(start + 500ms), start + 500ms);
    EXPECT_EQ(pacer.next(start + 501ms), start + 500ms + FramePacer::period);
}

} // namespace
} // namespace platform
