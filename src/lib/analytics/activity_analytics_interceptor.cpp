#include "lib/analytics/activity_analytics_interceptor.hpp"

namespace quillo {

using nlohmann::json;

void ActivityAnalyticsInterceptor::initTimers(AnalyzedActivity& activity) const {
    activity.analyticsTimers = {.activity = now()};
}

void ActivityAnalyticsInterceptor::initTimersLevel(AnalyzedActivity& activity) const {
    AnalyticsTimers& timers = activity.analyticsTimers;
    timers.activityLevel = timers.interactionLevel = now();
    timers.attemptsLevel = timers.successesLevel = timers.penaltiesLevel = timers.scoreLevel = 0;
}

void ActivityAnalyticsInterceptor::interactionTimerReset(AnalyzedActivity& activity,
                                                         const InteractionCounts& counts) const {
    AnalyticsTimers& timers = activity.analyticsTimers;
    timers.interactionLevel = now();
    const double attempts = counts.attempts.value_or(1);
    timers.attempts += attempts;
    timers.attemptsLevel += attempts;
    timers.successes += counts.successes.value_or(0);
    timers.successesLevel += counts.successes.value_or(0);
    timers.penalties += counts.penalties.value_or(0);
    timers.penaltiesLevel += counts.penalties.value_or(0);
    timers.score += counts.score.value_or(0);
    timers.scoreLevel += counts.score.value_or(0);
}

double ActivityAnalyticsInterceptor::getResponseTimeLevel(const AnalyzedActivity& activity) const {
    return now() - activity.analyticsTimers.interactionLevel;
}

double ActivityAnalyticsInterceptor::getOffsetTime(const AnalyzedActivity& activity) const {
    return now() - activity.analyticsTimers.activity;
}

double ActivityAnalyticsInterceptor::getOffsetTimeLevel(const AnalyzedActivity& activity) const {
    return now() - activity.analyticsTimers.activityLevel;
}

double ActivityAnalyticsInterceptor::now() const {
    return std::chrono::duration<double>(scheduler_.now()).count();
}

void ActivityAnalyticsInterceptor::recordInteraction(AnalyzedActivity& activity, const std::string& type,
                                                     const InteractionCounts& counts,
                                                     std::optional<double> shownAtMilliseconds) {
    const double responseTime =
        shownAtMilliseconds
            ? (std::chrono::duration<double, std::milli>(scheduler_.now()).count() - *shownAtMilliseconds) /
                  1000
            : getResponseTimeLevel(activity);
    json data = {{"attempts", counts.attempts.value_or(1)},
                 {"type", type},
                 {"responseTime", responseTime},
                 {"offsetTime", getOffsetTimeLevel(activity)}};
    if (counts.penalties)
        data["penalties"] = *counts.penalties;
    if (counts.successes)
        data["successes"] = *counts.successes;
    if (counts.score)
        data["score"] = *counts.score;
    analytics_.activityInteraction(activity.getActivityKey(), activity.getLevel(), activity.getTrial(), data);
    interactionTimerReset(activity, counts);
}

void ActivityAnalyticsInterceptor::recordLevelComplete(AnalyzedActivity& activity) {
    const AnalyticsTimers& timers = activity.analyticsTimers;
    analytics_.activityLevelComplete(activity.getActivityKey(), activity.getLevel(), activity.getTrial(),
                                     {{"penalties", timers.penaltiesLevel},
                                      {"successes", timers.successesLevel},
                                      {"attempts", timers.attemptsLevel},
                                      {"score", timers.scoreLevel},
                                      {"duration", getOffsetTimeLevel(activity)}});
}

void ActivityAnalyticsInterceptor::recordEnd(AnalyzedActivity& activity, bool left) {
    const AnalyticsTimers& timers = activity.analyticsTimers;
    const json data = {{"penalties", timers.penalties},
                       {"successes", timers.successes},
                       {"attempts", timers.attempts},
                       {"score", timers.score},
                       {"duration", getOffsetTime(activity)}};
    if (left)
        analytics_.activityLeave(activity.getActivityKey(), activity.getLevel(), activity.getTrial(), data);
    else
        analytics_.activityComplete(activity.getActivityKey(), activity.getLevel(), activity.getTrial(),
                                    data);
}

} // namespace quillo
