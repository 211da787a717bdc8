/*
 * Holds the time of the latest frame and the step that led to it, fed by a subscription that
 * `start` opens and `stop` cancels.
 */
#pragma once

#include "engine/core/scope.hpp"

namespace quillo {

/// Follows the frames' times between `start` and `stop`.
class SystemTimer {
public:
    explicit SystemTimer(engine::Scheduler& scheduler) : scheduler_(scheduler), scope_(scheduler) {}

    void start();
    void stop() { frames_.cancel(); }
    bool started() const { return frames_.active(); }

    engine::Seconds currentTime{};
    // Survives `stop`, so the first `deltaTime` after a restart spans the gap as well.
    engine::Seconds lastTime{};
    engine::Seconds deltaTime{};

private:
    engine::Scheduler& scheduler_;
    engine::Scope scope_;
    engine::Ticket frames_;
};

} // namespace quillo
