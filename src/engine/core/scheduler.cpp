#include "engine/core/scheduler.hpp"

#include <algorithm>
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

    /// Whether it moves what is seen, and so must be drawn at every frame.
    bool isSeenMoving() const { return started_ && target_.isShown(); }

    /// When it next calls back: as it starts, or as it ends. What it does between follows from the time
    /// alone, so a transition of what is hidden needs a tick only then.
    std::optional<Duration> nextCall() const {
        if (!started_)
            return start_;
        if (motion_.iterations == forever)
            return std::nullopt;
        return start_ + motion_.time * motion_.iterations;
    }

    /// False while it waits for its delay to pass, or moves only what is hidden.
    bool update(Duration now) {
        if (now + slack < start_)
            return false;
        if (!std::exchange(started_, true)) {
            if (motion_.onStart)
                motion_.onStart();
            if (!live)
                return true;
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
        return done || target_.isShown();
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
    frameRequested_ = tickRequested_ = false;
    const std::size_t runningTransitions = transitions_.size();
    const bool timersRan = runTimers();
    const bool transitionsRan = runTransitions(runningTransitions);
    enterFrame.emitThrough(diagnostics_, {now_, step});
    sweep(timers_);
    sweep(transitions_);
    const bool everyTick =
        std::ranges::any_of(timers_, [](const auto& timer) { return timer->period <= 1ms; });
    const bool moving =
        std::ranges::any_of(transitions_, [](const auto& motion) { return motion->isSeenMoving(); });
    activity_ = {.changed = timersRan || transitionsRan || frameRequested_,
                 .continues = frameRequested_ || tickRequested_ || everyTick || moving};
}

std::optional<Duration> Scheduler::untilNextCall() const {
    std::optional<Duration> soonest;
    const auto consider = [&](Duration due) { soonest = std::min(soonest.value_or(due), due); };
    for (const auto& timer : timers_)
        if (timer->live)
            consider(timer->due);
    for (const auto& transition : transitions_)
        if (const auto due = transition->nextCall(); due && transition->live)
            consider(*due);
    return soonest ? std::optional(std::max(*soonest - now_, Duration{})) : std::nullopt;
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

bool Scheduler::runTimers() {
    for (const auto& timer : timers_)
        if (timer->due <= now_ + slack || timer->period <= 1ms)
            due_.push_back(timer);
    std::stable_sort(due_.begin(), due_.end(), [](const auto& a, const auto& b) { return a->due < b->due; });

    bool ran = false;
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
        ran = true;
    }
    due_.clear();
    return ran;
}

bool Scheduler::runTransitions(std::size_t count) {
    bool ran = false;
    for (std::size_t i = 0; i < count; ++i)
        if (Transition& transition = *transitions_[i]; transition.live) {
            bool applied = true; // One that threw may have changed something first.
            diagnostics_([&] { applied = transition.update(now_); });
            ran = ran || applied;
        }
    return ran;
}

} // namespace engine
