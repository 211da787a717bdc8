#pragma once

#include "lib/analytics/analytics_controller.hpp"
#include "lib/utils/hook.hpp"

namespace quillo {

/// The clocks and totals of one visit to an activity, in seconds of the running clock.
struct AnalyticsTimers {
    double activity = 0;
    double activityLevel = 0;
    double interactionLevel = 0; ///< The level's start, or its last counted interaction.
    double attempts = 0;
    double successes = 0;
    double penalties = 0;
    double score = 0;
    double attemptsLevel = 0;
    double successesLevel = 0;
    double penaltiesLevel = 0;
    double scoreLevel = 0;
};

/// What an activity says of itself to analytics. Its `analyticsTimers` belong to the interceptor.
class AnalyzedActivity {
public:
    virtual ~AnalyzedActivity() = default;
    virtual std::string getActivityKey() const = 0;
    virtual std::optional<int> getLevel() const = 0;
    virtual std::optional<int> getTrial() const = 0;

    AnalyticsTimers analyticsTimers;
};

/// The counts that one interaction adds.
struct InteractionCounts {
    std::optional<double> attempts; ///< 1 when not given.
    std::optional<double> penalties;
    std::optional<double> successes;
    std::optional<double> score;
};

struct InteractionOptions {
    /// The hook's first argument tells, in `responseTimer`, when its stimulus appeared (ms, running clock).
    bool responseTimerProvided = false;
    InteractionCounts counts;
};

/// A stimulus that knows when it appeared, as the first argument of an interaction hook.
template <class T>
concept TimedStimulus = requires(const T& stimulus) {
    stimulus.responseTimer;
};

/// Wraps an activity's hooks so that analytics hears its starts, interactions and ends.
class ActivityAnalyticsInterceptor {
public:
    ActivityAnalyticsInterceptor(AnalyticsController& analytics, const engine::Scheduler& scheduler)
        : analytics_(analytics), scheduler_(scheduler) {}

    template <class... Args>
    void activityStart(AnalyzedActivity& activity, Hook<Args...>& hook) {
        hook.wrap([this, &activity](const auto& inner, Args... args) {
            initTimers(activity);
            inner(args...);
            analytics_.activityStart(activity.getActivityKey(), activity.getLevel(), activity.getTrial());
        });
    }

    template <class... Args>
    void activityLevelStart(AnalyzedActivity& activity, Hook<Args...>& hook) {
        hook.wrap([this, &activity](const auto& inner, Args... args) {
            initTimersLevel(activity);
            inner(args...);
            analytics_.activityLevelStart(activity.getActivityKey(), activity.getLevel(),
                                          activity.getTrial());
        });
    }

    template <class... Args>
    void activityLevelComplete(AnalyzedActivity& activity, Hook<Args...>& hook) {
        hook.wrap([this, &activity](const auto& inner, Args... args) {
            recordLevelComplete(activity);
            inner(args...);
        });
    }

    template <class... Args>
    void activityLeave(AnalyzedActivity& activity, Hook<Args...>& hook) {
        hook.wrap([this, &activity](const auto& inner, Args... args) {
            recordEnd(activity, true);
            inner(args...);
        });
    }

    template <class... Args>
    void activityComplete(AnalyzedActivity& activity, Hook<Args...>& hook) {
        hook.wrap([this, &activity](const auto& inner, Args... args) {
            recordEnd(activity, false);
            inner(args...);
        });
    }

    template <class... Args>
    void interaction(AnalyzedActivity& activity, Hook<Args...>& hook, std::string type,
                     InteractionOptions options = {}) {
        if (!options.counts.attempts)
            options.counts.attempts = 1;
        hook.wrap([this, &activity, type = std::move(type), options](const auto& inner, Args... args) {
            std::optional<double> shownAt;
            if constexpr (sizeof...(Args) > 0)
                if (options.responseTimerProvided)
                    shownAt = responseTimerOf(args...);
            recordInteraction(activity, type, options.counts, shownAt);
            inner(args...);
        });
    }

    template <class... Args>
    void success(AnalyzedActivity& activity, Hook<Args...>& hook, std::string type,
                 InteractionOptions options = {}) {
        options.counts.successes = 1;
        interaction(activity, hook, std::move(type), options);
    }

    template <class... Args>
    void penalty(AnalyzedActivity& activity, Hook<Args...>& hook, std::string type,
                 InteractionOptions options = {}) {
        options.counts.penalties = 1;
        interaction(activity, hook, std::move(type), options);
    }

    template <class... Args>
    void score(AnalyzedActivity& activity, Hook<Args...>& hook, std::string type,
               InteractionOptions options = {}) {
        options.counts.score = 1;
        interaction(activity, hook, std::move(type), options);
    }

    template <class... Args>
    void responseTimerReset(AnalyzedActivity& activity, Hook<Args...>& hook) {
        hook.wrap([this, &activity](const auto& inner, Args... args) {
            interactionTimerReset(activity, {.attempts = 0});
            inner(args...);
        });
    }

    void initTimers(AnalyzedActivity& activity) const;
    void initTimersLevel(AnalyzedActivity& activity) const;

    /// Adds the counts to both totals, and restarts the response clock.
    void interactionTimerReset(AnalyzedActivity& activity, const InteractionCounts& counts) const;

    double getResponseTimeLevel(const AnalyzedActivity& activity) const;
    double getOffsetTime(const AnalyzedActivity& activity) const;
    double getOffsetTimeLevel(const AnalyzedActivity& activity) const;

private:
    template <class First, class... Rest>
    static std::optional<double> responseTimerOf(const First& first, const Rest&...) {
        if constexpr (TimedStimulus<First>) {
            return optionalOf(first.responseTimer);
        } else if constexpr (std::is_pointer_v<First> && TimedStimulus<std::remove_pointer_t<First>>) {
            return first ? optionalOf(first->responseTimer) : std::nullopt;
        } else {
            return std::nullopt;
        }
    }

    template <class T>
    static std::optional<double> optionalOf(const T& value) {
        if constexpr (requires { value.has_value(); })
            return value ? std::optional<double>(static_cast<double>(*value)) : std::nullopt;
        else
            return static_cast<double>(value);
    }

    double now() const;
    void recordInteraction(AnalyzedActivity& activity, const std::string& type,
                           const InteractionCounts& counts, std::optional<double> shownAtMilliseconds);
    void recordLevelComplete(AnalyzedActivity& activity);
    void recordEnd(AnalyzedActivity& activity, bool left);

    AnalyticsController& analytics_;
    const engine::Scheduler& scheduler_;
};

} // namespace quillo
