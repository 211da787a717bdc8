#pragma once

#include "lib/utils/string_util.hpp"

#include <nlohmann/json_fwd.hpp>

#include <concepts>

namespace quillo {

/// A text as it is, a number as `numberToText` writes it, null as "nil", anything else as JSON.
std::string jsonToText(const nlohmann::json& value);

/// Any value in readable form: texts, numbers, JSON, paths, durations, optionals, pairs and lists of them.
template <class Value>
std::string toText(const Value& value) {
    if constexpr (std::same_as<Value, nlohmann::json>) {
        return jsonToText(value);
    } else if constexpr (std::same_as<Value, std::nullopt_t> || std::same_as<Value, std::nullptr_t>) {
        return "nil";
    } else if constexpr (std::convertible_to<const Value&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::same_as<Value, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::integral<Value>) {
        return std::to_string(value);
    } else if constexpr (std::floating_point<Value>) {
        return numberToText(value);
    } else if constexpr (requires { value.has_value(); }) {
        return value.has_value() ? toText(*value) : "nil";
    } else if constexpr (requires { value.string(); }) {
        return value.string();
    } else if constexpr (requires { value.count(); }) {
        return toText(value.count());
    } else if constexpr (requires { value.second; }) {
        return toText(value.first) + " = " + toText(value.second);
    } else {
        std::string list;
        for (const auto& element : value)
            list += (list.empty() ? "" : ", ") + toText(element);
        return "{" + list + "}";
    }
}

} // namespace quillo
