#pragma once

#include "service/family_store.hpp"

#include <nlohmann/json.hpp>

#include <vector>

namespace service {

/// {id, nickname, gender, birth_year, birth_month}, with "newly_created": true for a child made just now.
nlohmann::json kidJson(const Kid& kid, bool newlyCreated = false);

nlohmann::json kidsJson(const std::vector<Kid>& kids);

/// {id, name, email}
nlohmann::json parentJson(const Parent& parent);

} // namespace service
