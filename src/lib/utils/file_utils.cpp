#include "lib/utils/file_utils.hpp"

#include "lib/utils/logger.hpp"

#include <nlohmann/json.hpp>

namespace quillo {
namespace {

using nlohmann::json;

constexpr int deepestNesting = 100;

struct TooDeep {};

} // namespace

std::optional<json> decodeJson(std::string_view text) {
    // Refused where the reader reaches the limit: built whole first, a few megabytes of "[" would take a
    // hundred times as much memory.
    const json::parser_callback_t refuseTooDeep = [](int depth, json::parse_event_t event, const json&) {
        const bool opens =
            event == json::parse_event_t::array_start || event == json::parse_event_t::object_start;
        if (opens && depth >= deepestNesting)
            throw TooDeep{};
        return true;
    };
    try {
        json value = json::parse(text, refuseTooDeep, /*allow_exceptions=*/false);
        if (value.is_discarded())
            return std::nullopt;
        return std::optional<json>(std::in_place, std::move(value));
    } catch (const TooDeep&) {
        return std::nullopt;
    }
}

std::optional<json> readJsonFile(const std::filesystem::path& file) {
    return decodeJson(readFile(file).value_or(""));
}

bool writeJsonFile(const json& value, const std::filesystem::path& file, Logger& logger) {
    // The writer quietly substitutes for what it cannot encode; reading back shows whether it did.
    const std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    const auto readBack = decodeJson(text);
    if (readBack && *readBack == value && replaceFile(file, text))
        return true;
    logger.print("fileUtils", "Could not write json file", file.filename());
    return false;
}

bool moveFile(const std::filesystem::path& source, const std::filesystem::path& target) {
    const auto content = readFile(source);
    return content && (content == readFile(target) || replaceFile(target, *content));
}

} // namespace quillo
