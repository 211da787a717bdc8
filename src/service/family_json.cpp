/*
 * Turns children and parents from the store into JSON with fixed key names; kidsJson builds its
 * list by calling kidJson without the flag, so "newly_created" is absent there.
 */
#include "service/family_json.hpp"

namespace service {

nlohmann::json kidJson(const Kid& kid, bool newlyCreated) {
    nlohmann::json json{{"id", kid.id},
                        {"nickname", kid.fields.nickname},
                        {"gender", kid.fields.gender},
                        {"birth_year", kid.fields.birthYear},
                        {"birth_month", kid.fields.birthMonth}};
    if (newlyCreated)
        json["newly_created"] = true;
    return json;
}

nlohmann::json kidsJson(const std::vector<Kid>& kids) {
    // Made as an array from the start, so a parent without children gets [] and not null.
    auto json = nlohmann::json::array();
    for (const Kid& kid : kids)
        json.push_back(kidJson(kid));
    return json;
}

nlohmann::json parentJson(const Parent& parent) {
    return {{"id", parent.id}, {"name", parent.name}, {"email", parent.email}};
}

} // namespace service
