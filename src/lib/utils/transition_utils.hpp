#pragma once

#include "engine/display/node.hpp"

namespace quillo {

/// To the first scale and on to the second, each in half the period; then a pause.
struct Pulse {
    engine::Vec2 scaleA;
    engine::Vec2 scaleB{1, 1};
    engine::Duration period{};
    engine::Duration pause{};
};

/// Pulses from now until the object is removed, or until `stopPulse` is given the timer that this returns.
engine::Ticket startPulse(engine::Node& object, const Pulse& pulse);

/// A pulse under way still finishes.
inline void stopPulse(const engine::Ticket& pulseTimer) {
    pulseTimer.cancel();
}

} // namespace quillo
