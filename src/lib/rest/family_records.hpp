#pragma once

#include "lib/storage/family.hpp"

#include <nlohmann/json_fwd.hpp>

#include <chrono>

namespace quillo {

/// A child as a form sends it: the birth month and year go as the digit texts that were typed, which is
/// what the service expects of a form.
struct TypedKid {
    Kid kid; ///< Its id when it has one, its nickname and its gender; its birth date is not read.
    std::string birthMonth;
    std::string birthYear;
};

/// Records as the REST client sends them: camelCase keys, and only the fields that are set.
nlohmann::json toJson(const Kid& kid);
nlohmann::json toJson(const TypedKid& typed);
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
