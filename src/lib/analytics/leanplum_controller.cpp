/*
 * Passes events on to the engagement client and works out which activity has been played longest.
 * track sends the action name alone; a completed level also adds its duration to a total per
 * activity, and the current leader then goes out as a user attribute. The totals live in memory,
 * so they start from nothing with each controller.
 */
#include "lib/analytics/leanplum_controller.hpp"

#include "lib/storage/app_credentials.hpp"
#include "lib/utils/logger.hpp"
#include "lib/utils/string_util.hpp"

namespace quillo {

using nlohmann::json;

void LeanplumController::init() {
    logger_.print("analytics", "Leanplum:init() start development =", settings_.leanplumDevelopment);
    const LeanplumSettings& keys = settings_.leanplumSettings;
    if (!isAndroid_)
        client_.start(keys.appId, settings_.leanplumDevelopment ? keys.developmentKey : keys.productionKey);
    logger_.print("analytics", "Leanplum:init() done");
}

void LeanplumController::requestNotifications() {
    if (!isAndroid_)
        client_.requestNotifications();
}

void LeanplumController::track(const std::string& action, const json& record) {
    if (action.empty()) {
        logger_.print("analytics", "Leanplum not found for", action);
        return;
    }
    logger_.print("analytics", "Leanplum track", action);
    client_.track(action);
    // Other events may carry a duration too, but only completed levels count towards the totals.
    if (action == "activity_level_complete")
        trackGreatestActivity(record);
}

json LeanplumController::baseUserAttributes() const {
    json attributes = json::object();
    if (const auto kid = credentials_.getActiveKid()) {
        attributes["nickname"] = kid->nickname;
        if (kid->gender)
            attributes["gender"] = genderCode(*kid->gender);
    }
    if (const auto name = credentials_.getActiveParent().name; !isBlank(name))
        attributes["name"] = *name;
    return attributes;
}

void LeanplumController::trackGreatestActivity(const json& record) {
    const auto activity = record.find("activity");
    const auto duration = record.find("duration");
    if (activity == record.end() || !activity->is_string() || duration == record.end() ||
        !duration->is_number()) {
        // A missing field is logged as null. The totals stay as they were and no attributes are
        // sent.
        logger_.print("analytics", "trackGreatestActivity without", record.value("activity", json()),
                      record.value("duration", json()));
        return;
    }
    // A new activity starts at 0. After 30 and 45 for one and 60 for another, the first leads with
    // 75.
    totals_[activity->get<std::string>()] += duration->get<double>();
    if (const auto greatest = greatestActivity()) {
        // The leader is sent along with the current nickname, gender and name, so these are
        // refreshed after each counted level.
        json attributes = baseUserAttributes();
        attributes["greatest_activity"] = greatest->first;
        client_.setUserAttributes(attributes);
    }
}

std::optional<std::pair<std::string, double>> LeanplumController::greatestActivity() const {
    std::optional<std::pair<std::string, double>> best;
    double bestTotal = 0;
    // The map runs in key order and the comparison is strict, so with "maze" and "puzzle" both at
    // 40, "maze" wins. Starting from 0 leaves out totals of zero or less.
    for (const auto& [activity, total] : totals_)
        if (total > bestTotal) {
            best = {activity, total};
            bestTotal = total;
        }
    return best;
}

} // namespace quillo
