/*
 * Answers two GET requests from fixed data, with no store behind them: a flag that the host is
 * online, and the list of splits for the key in the `app` parameter.
 */
#include "service/app_routes.hpp"

namespace service {
namespace {

/// The splits that each app runs, by its key.
nlohmann::json splitsFor(const std::string& app) {
    if (app == "quillo")
        return nlohmann::json::array({{{"name", "parent_email_optional"},
                                       {"weights", {{"required", 1}, {"optional", 1}}},
                                       {"winner", ""}}});
    // An unknown or missing key gets an empty list, still with status 200.
    return nlohmann::json::array();
}

} // namespace

void addAppRoutes(Router& router) {
    router.add({"GET", "/online.json", [](const Call&) { return reply(200, {{"online", true}}); }});
    router.add({"GET", "/splits.json",
                [](const Call& call) { return reply(200, splitsFor(call.param("app").value_or(""))); }});
}

} // namespace service
