/*
 * Runs swings on the driver's clock and checks where x is at the start phase, over whole loops and
 * after a second sway(), and that removing the object ends its swing.
 */
#include "engine/display/shapes.hpp"
#include "support/driver.hpp"

#include <gmock/gmock.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(Sway, SwingsFromItsPhaseAndClosesEachLoopWithoutAJump) {
    support::Driver driver;
    auto& rect = driver.root().add<Rect>(Size{10, 10});
    sway(rect, 100, 20, 4000ms, 0.25);
    EXPECT_DOUBLE_EQ(rect.x, 120); // A quarter swing in: at its furthest.

    double lowest = rect.x;
    double highest = rect.x;
    double biggestStep = 0;
    // Twelve seconds are three loops of 4000ms, so a jump where one loop meets the next would show
    // in biggestStep.
    for (double last = rect.x; driver.engine().scheduler.now() < 12s; last = rect.x) {
        driver.advance();
        lowest = std::min(lowest, rect.x);
        highest = std::max(highest, rect.x);
        biggestStep = std::max(biggestStep, std::abs(rect.x - last));
    }
    EXPECT_NEAR(lowest, 80, 0.1);
    EXPECT_NEAR(highest, 120, 0.1);
    EXPECT_LT(biggestStep, 2 * std::numbers::pi * 20 / 4000 * 17); // No step is longer than a frame's swing.
}

TEST(Sway, SwayingAgainReplacesTheOldSwingAndRemovalEndsIt) {
    support::Driver driver;
    auto& rect = driver.root().add<Rect>(Size{10, 10});
    sway(rect, 100, 20, 4000ms);
    sway(rect, 500, 5, 1000ms);
    driver.advance(250ms);
    // The old swing would put x near 107.7 by now; the new one is a quarter through its loop, at
    // 500 + 5.
    EXPECT_NEAR(rect.x, 505, 0.5);

    const Handle<Rect> handle(rect);
    rect.remove();
    driver.advance(1s); // Nothing moves a removed object.
    EXPECT_FALSE(handle);
}

} // namespace
} // namespace engine
