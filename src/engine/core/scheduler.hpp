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

    /// What the last tick did, for a loop that draws only what changed.
    struct Activity {
        bool changed = true;    ///< A timer or transition ran, or a listener asked for the frame.
        bool continues = false; ///< Something that is seen moves on at the next frame.
    };
    const Activity& activity() const { return activity_; }

    /// How long until a timer falls due, or a transition starts or ends, if any will.
    std::optional<Duration> untilNextCall() const;

    /// Listeners hear every tick, but a tick counts as a change only when one of them says so: one that
    /// changed what is shown asks for this frame to be drawn and the next to come on time; one that only
    /// needs to hear the next frame asks for the tick.
    Signal<const Frame&> enterFrame;
    void requestFrame() { frameRequested_ = true; }
    void requestTick() { tickRequested_ = true; }

private:
    friend class Scope;
    struct Timer;
    class Transition;

    Ticket startTimer(Duration period, int times, Callback callback);
    Ticket startTransition(Movable& target, Motion motion);
    bool runTimers();
    bool runTransitions(std::size_t count);

    Diagnostics& diagnostics_;
    Duration now_{};
    std::vector<std::shared_ptr<Timer>> timers_; ///< In the order they were started.
    std::vector<std::shared_ptr<Timer>> due_;
    std::vector<std::shared_ptr<Transition>> transitions_;
    Activity activity_;
    bool frameRequested_ = false;
    bool tickRequested_ = false;
};

} // namespace engine
