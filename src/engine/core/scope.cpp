/*
 * Starts work on the scheduler and keeps its ticket; a transition's ticket also goes to its
 * target, so either can cancel it.
 */
#include "engine/core/scope.hpp"

namespace engine {

Ticket Scope::every(Duration period, Callback callback, int times) {
    return tickets_.add(scheduler_.startTimer(period, times, std::move(callback)));
}

Ticket Scope::animate(Movable& target, Motion motion) {
    return tickets_.add(target.transitions_.add(scheduler_.startTransition(target, std::move(motion))));
}

} // namespace engine
