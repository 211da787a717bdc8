#pragma once

#include <algorithm>
#include <chrono>

namespace engine {
class Engine;
}

namespace platform {

class Window;

/// When each frame is due: sixty a second, without a rush to make up for frames that came late.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::nanoseconds period{1'000'000'000 / 60};

    explicit FramePacer(Clock::time_point start) : due_(start) {}

    /// The moment to begin the next frame, given that the last one was finished `now`.
    Clock::time_point next(Clock::time_point now) { return due_ = std::max(due_ + period, now); }

private:
    Clock::time_point due_;
};

/// Runs the engine in real time until it exits. Between frames, and while it is suspended, this sleeps.
void runEventLoop(engine::Engine& engine, Window& window);

} // namespace platform
