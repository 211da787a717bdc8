/*
 * Writes a JSON value as readable text.
 */
#include "lib/utils/to_text.hpp"

#include <nlohmann/json.hpp>

namespace quillo {

std::string jsonToText(const nlohmann::json& value) {
    if (value.is_null())
        return "nil";
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_float())
        return numberToText(value.get<double>());
    // Malformed UTF-8 inside the value is replaced, where the default handler would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace quillo
