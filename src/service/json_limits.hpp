#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string_view>

namespace service {

struct JsonLimits {
    std::size_t depth = 32; ///< Arrays and objects within each other.
    std::size_t values = std::size_t{1} << 18;
};

/// The document, or nothing when the text is not JSON or goes past the limits. The limits are checked before
/// anything is built, since a deep document would exhaust the stack when it is copied, printed or destroyed,
/// and a document of many small values takes many times its size in memory.
std::optional<nlohmann::json> parseJson(std::string_view text, const JsonLimits& limits = {});

} // namespace service
