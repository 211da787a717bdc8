/*
 * Subscribes the timer to frame events and updates its times on each one.
 */
#include "lib/utils/system_timer.hpp"

namespace quillo {

void SystemTimer::start() {
    // A repeated call keeps the running subscription.
    if (started())
        return;
    frames_ = scope_.on(scheduler_.enterFrame, [this](const engine::Frame& frame) {
        currentTime = frame.time;
        deltaTime = currentTime - lastTime;
        lastTime = currentTime;
    });
}

} // namespace quillo
