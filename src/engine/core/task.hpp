#pragma once

#include <memory>
#include <vector>

namespace engine {

/// Something that will call back until it ends or is cancelled: a timer, a transition, a listener.
/// Whoever makes the calls owns it; everyone else holds a `Ticket`.
struct Task {
    virtual ~Task() = default;
    bool live = true;
};

/// Names a task in order to cancel it. Dropping the ticket leaves the task running.
class Ticket {
public:
    Ticket() = default;
    explicit Ticket(std::weak_ptr<Task> task) : task_(std::move(task)) {}

    bool active() const {
        const auto task = task_.lock();
        return task && task->live;
    }

    void cancel() const {
        if (const auto task = task_.lock())
            task->live = false;
    }

private:
    std::weak_ptr<Task> task_;
};

/// Tickets that are cancelled together, at the latest when the list ends.
class TicketList {
public:
    TicketList() = default;
    ~TicketList() { cancelAll(); }
    TicketList(const TicketList&) = delete;
    TicketList& operator=(const TicketList&) = delete;

    Ticket add(Ticket ticket);
    void cancelAll();

private:
    std::vector<Ticket> tickets_;
};

} // namespace engine
