#include "engine/core/scheduler.hpp"

#include <array>
#include <utility>

namespace engine {
namespace {

// Frame steps such as 1000/60 ms do not add up exactly; without slack, things would end a frame late.
constexpr Duration slack = 1e-6ms;

constexpr std::array<std::pair<double Movable::*, std::optional<double> Motion::*>, 6> properties{{
    {&Movable::x, &Motion::x},
    {&Movable::y, &Motion::y},
    {&Movable::xScale, &Motion::xScale},
    {&Movable::yScale, &Motion::yScale},
    {&Movable::rotation, &Motion::rotation},
    {&Movable::alpha, &Motion::alpha},
}};

// Freeing a task frees what its callbacks captured, which may start new tasks: so the list is put in
// order first, and the dead are freed after.
template <class T>
void sweep(std::vector<std::shared_ptr<T>>& tasks) {
    std::vector<std::shared_ptr<T>> dead;
    for (auto& task : tasks)
        if (!task->live)
            dead.push_back(std::move(task));
    std::erase(tasks, nullptr);
}

} // namespace

struct Scheduler::Timer : Task {
    Duration due;
    Duration period;
    int timesLeft = 1;
    Callback callback;
};

class Scheduler::Transition : public Task {
public:
    Transition(Movable& target, Motion motion, Duration now)
        : target_(target), motion_(std::move(motion)), start_(now + motion_.delay) {
        if (motion_.delay <= 0ms)
            readStartValues();
    }

    void update(Duration now) {
        if (now + slack < start_)
            return;
        if (!std::exchange(started_, true)) {
            if (motion_.onStart)
                motion_.onStart();
            if (!live)
                return;
            if (motion_.delay > 0ms)
                readStartValues();
        }

        const Duration elapsed = now - start_;
        const bool endless = motion_.iterations == forever;
        const bool done =
            motion_.time <= 0ms || (!endless && elapsed + slack >= motion_.time * motion_.iterations);
        live = !done;
        apply(done ? 1 : ease(motion_.easing, std::fmod(elapsed / motion_.time, 1)));
        if (done && motion_.onComplete)
            motion_.onComplete();
    }

private:
    void readStartValues() {
        for (std::size_t i = 0; i < properties.size(); ++i)
            from_[i] = target_.*properties[i].first;
    }

    void apply(double progress) {
        for (std::size_t i = 0; i < properties.size(); ++i)
            if (const auto& to = motion_.*properties[i].second)
                target_.*properties[i].first = std::lerp(from_[i], *to, progress);
        if (motion_.onStep)
            motion_.onStep(progress);
    }

    Movable& target_; // Its end cancels this transition.
    Motion motion_;
    Duration start_;
    std::array<double, properties.size()> from_{};
    bool started_ = false;
};

Scheduler::Scheduler(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}

Scheduler::~Scheduler() = default;

void Scheduler::advance(Duration step) {
    now_ += step;
    const std::size_t runningTransitions = transitions_.size();
    runTimers();
    runTransitions(runningTransitions);
    enterFrame.emitThrough(diagnostics_, {now_, step});
    sweep(timers_);
    sweep(transitions_);
}

std::size_t Scheduler::pendingCount() const {
    const auto isLive = [](const auto& task) { return task->live; };
    return std::count_if(timers_.begin(), timers_.end(), isLive) +
           std::count_if(transitions_.begin(), transitions_.end(), isLive);
}

Ticket Scheduler::startTimer(Duration period, int times, Callback callback) {
    auto timer = std::make_shared<Timer>();
    timer->live = times != 0;
    timer->due = now_ + period;
    timer->period = period;
    timer->timesLeft = times;
    timer->callback = std::move(callback);
    timers_.push_back(timer);
    return Ticket(timer);
}

Ticket Scheduler::startTransition(Movable& target, Motion motion) {
    return Ticket(transitions_.emplace_back(std::make_shared<Transition>(target, std::move(motion), now_)));
}

void Scheduler::runTimers() {
    for (const auto& timer : timers_)
        if (timer->due <= now_ + slack || timer->period <= 1ms)
            due_.push_back(timer);
    std::stable_sort(due_.begin(), due_.end(), [](const auto& a, const auto& b) { return a->due < b->due; });

    for (const auto& timer : due_) {
        if (!timer->live)
            continue;
        if (timer->timesLeft != forever && --timer->timesLeft <= 0)
            timer->live = false;
        // A repeating timer keeps its beat, but does not make up for beats that a long frame swallowed.
        timer->due += timer->period;
        if (timer->due <= now_)
            timer->due = now_ + timer->period;
        diagnostics_(timer->callback);
    }
    due_.clear();
}

void Scheduler::runTransitions(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (Transition& transition = *transitions_[i]; transition.live)
            diagnostics_([&] { transition.update(now_); });
}

} // namespace engine
