#pragma once

#include "engine/core/random.hpp"

#include <nlohmann/json_fwd.hpp>

#include <ranges>
#include <string>
#include <vector>

/// Helpers for open data, such as analytics fields and the bodies of requests. Null is an empty table.
namespace quillo::tableUtil {

/// Copies the fields of `b` over those of `a`, one level deep, and returns `a`.
nlohmann::json& merge(nlohmann::json& a, const nlohmann::json& b);

nlohmann::json clone(const nlohmann::json& table);

/// As `merge`, into a new table.
nlohmann::json unionOf(const nlohmann::json& a, const nlohmann::json& b);

/// Whether any field or element equals the value.
bool find(const nlohmann::json& table, const nlohmann::json& value);

/// The same keys, with every value turned into text.
nlohmann::json stringify(const nlohmann::json& table);

/// Those of the listed fields that have a value.
nlohmann::json filter(const nlohmann::json& table, const std::vector<std::string>& keys = {});

/// Both rename the keys at every depth, in place, and return the value.
nlohmann::json& camelizeKeys(nlohmann::json& value);
nlohmann::json& underscoreKeys(nlohmann::json& value);

/// The elements in random order; every order is equally likely.
template <std::ranges::input_range List>
auto copyScrambled(const List& list, engine::Random& random) {
    std::vector<std::ranges::range_value_t<List>> scrambled;
    for (const auto& element : list) {
        const int position = scrambled.empty() ? 0 : random.between(0, static_cast<int>(scrambled.size()));
        scrambled.insert(scrambled.begin() + position, element);
    }
    return scrambled;
}

} // namespace quillo::tableUtil
