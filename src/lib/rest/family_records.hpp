#pragma once

#include "lib/storage/family.hpp"

#include <nlohmann/json_fwd.hpp>

#include <chrono>

namespace quillo {

/// Records as the REST client sends them: camelCase keys, and only the fields that are set.
nlohmann::json toJson(const Kid& kid);
nlohmann::json toJson(const Parent& parent);

/// Records as the service gave them, camelCased. What is missing or of the wrong type is left unset, so a
/// strange reply makes a thin record, never an error. Ids come as numbers or texts.
Kid kidFromJson(const nlohmann::json& record);
Parent parentFromJson(const nlohmann::json& record);

/// The records of a list that are records.
std::vector<Kid> kidsFromJson(const nlohmann::json& list);

/// The child's age in whole months by the local calendar; 0 without a birth date or for one to come.
int getAgeInMonths(const Kid& kid, std::chrono::system_clock::time_point now);

} // namespace quillo
