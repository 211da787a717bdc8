#include "engine/core/task.hpp"

namespace engine {

Ticket TicketList::add(Ticket ticket) {
    // Sweeping before each growth keeps a long-lived list as short as its live tasks.
    if (tickets_.size() == tickets_.capacity()) {
        std::erase_if(tickets_, [](const Ticket& kept) { return !kept.active(); });
        tickets_.reserve(2 * tickets_.size());
    }
    tickets_.push_back(ticket);
    return ticket;
}

void TicketList::cancelAll() {
    for (const Ticket& ticket : tickets_)
        ticket.cancel();
    tickets_.clear();
}

} // namespace engine
