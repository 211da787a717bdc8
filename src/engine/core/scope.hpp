#pragma once

#include "engine/core/scheduler.hpp"

namespace engine {

/// Owns callbacks: the timers, transitions, listeners and pending replies started through a scope are
/// cancelled when it ends. So a callback may capture whatever lives as long as its scope.
class Scope {
public:
    explicit Scope(Scheduler& scheduler) : scheduler_(scheduler) {}

    Duration now() const { return scheduler_.now(); }

    /// Calls once, on the first tick at which the delay has passed; never from inside this call.
    Ticket after(Duration delay, Callback callback) { return every(delay, std::move(callback), 1); }
    Ticket every(Duration period, Callback callback, int times = forever);

    Ticket animate(Movable& target, Motion motion);

    template <class... Args, class Listener>
    Ticket on(Signal<Args...>& signal, Listener listener) {
        return tickets_.add(signal.connect(std::move(listener)));
    }

    /// Wraps a callback that others will hold, such as for a reply: it does nothing once the scope ended.
    template <class Function>
    auto guard(Function function) {
        auto task = std::make_shared<Task>();
        tickets_.add(Ticket(task));
        return [task, function = std::move(function)](auto&&... args) mutable {
            if (task->live)
                function(std::forward<decltype(args)>(args)...);
        };
    }

    /// Ends what was started so far. The scope can be used again.
    void cancelAll() { tickets_.cancelAll(); }

private:
    Scheduler& scheduler_;
    TicketList tickets_;
};

} // namespace engine
