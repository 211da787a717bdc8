/*
 * Checks startPulse and stopPulse by sampling a group's scale over time.
 */
#include "lib/utils/transition_utils.hpp"
#include "support/driver.hpp"
#include "support/matchers.hpp"

namespace quillo {
namespace {

using namespace support;

TEST(TransitionUtils, PulseRepeatsAfterItsPauseAndFinishesWhenStopped) {
    Driver driver;
    auto& glow = driver.root().add<engine::Group>();
    const auto scaleAfter = [&](engine::Duration time) {
        driver.advance(time);
        return engine::Vec2{glow.xScale, glow.yScale};
    };
    const auto pulseTimer = startPulse(glow, {.scaleA = {0.5, 2}, .period = 1000ms, .pause = 400ms});

    // The samples fall at 500, 1300 and 1900 ms: first peak, pause, second peak.
    EXPECT_THAT(scaleAfter(500ms), isNear({0.5, 2}, 0.01));
    EXPECT_THAT(scaleAfter(800ms), isNear({1, 1}));
    EXPECT_THAT(scaleAfter(600ms), isNear({0.5, 2}, 0.01));
    stopPulse(pulseTimer);
    // Now it is 3300 ms, where a third pulse would peak had the timer gone on.
    EXPECT_THAT(scaleAfter(1400ms), isNear({1, 1}));
}

} // namespace
} // namespace quillo
