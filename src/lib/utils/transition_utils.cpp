/*
 * Repeats a grow-and-return scale animation on a node with a timer from the node's scope.
 */
#include "lib/utils/transition_utils.hpp"

namespace quillo {

engine::Ticket startPulse(engine::Node& object, const Pulse& pulse) {
    // `pulse` is copied because the timer runs this after `startPulse` has returned.
    const auto pulseOnce = [&object, pulse] {
        const engine::Duration half = pulse.period / 2;
        const auto scaleTo = [&](engine::Vec2 scale, engine::Duration delay) {
            object.scope().animate(object, {.xScale = scale.x,
                                            .yScale = scale.y,
                                            .time = half,
                                            .delay = delay,
                                            .easing = engine::Easing::inOutQuad});
        };
        scaleTo(pulse.scaleA, {});
        // Delayed by half a period to begin as the first part ends. With a period of 400 ms and a
        // pause of 100, the parts start at 0 and 200, and the next pulse at 500.
        scaleTo(pulse.scaleB, half);
    };
    pulseOnce();
    return object.scope().every(pulse.period + pulse.pause, pulseOnce);
}

} // namespace quillo
