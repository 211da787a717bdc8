#pragma once

#include "engine/core/diagnostics.hpp"
#include "engine/core/motion.hpp"

namespace engine {

struct Frame {
    Duration time; ///< Since the app started.
    Duration step; ///< Since the frame before.
};

/// The app's clock, with the timers and transitions that run on it. Start those through a `Scope`.
/// Time passes only in `advance`.
class Scheduler {
public:
    explicit Scheduler(Diagnostics& diagnostics);
    ~Scheduler();

    Duration now() const { return now_; }

    /// One tick: due timers in order of due time, then transitions, then `enterFrame`. Whatever is
    /// started during a tick waits for the next.
    void advance(Duration step);

    /// Timers and transitions that have neither ended nor been cancelled.
    std::size_t pendingCount() const;

    Signal<const Frame&> enterFrame;

private:
    friend class Scope;
    struct Timer;
    class Transition;

    Ticket startTimer(Duration period, int times, Callback callback);
    Ticket startTransition(Movable& target, Motion motion);
    void runTimers();
    void runTransitions(std::size_t count);

    Diagnostics& diagnostics_;
    Duration now_{};
    std::vector<std::shared_ptr<Timer>> timers_; ///< In the order they were started.
    std::vector<std::shared_ptr<Timer>> due_;
    std::vector<std::shared_ptr<Transition>> transitions_;
};

} // namespace engine
