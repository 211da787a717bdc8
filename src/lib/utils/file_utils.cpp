#include "lib/utils/file_utils.hpp"

#include "lib/utils/logger.hpp"

#include <nlohmann/json.hpp>

namespace quillo {
namespace {

using nlohmann::json;

constexpr std::size_t deepestNesting = 100;

bool isTooDeep(const json& value, std::size_t depth = 0) {
    if (!value.is_structured())
        return false;
    return depth == deepestNesting || std::any_of(value.begin(), value.end(), [&](const json& inner) {
               return isTooDeep(inner, depth + 1);
           });
}

} // namespace

std::optional<json> decodeJson(std::string_view text) {
    json value = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded() || isTooDeep(value))
        return std::nullopt;
    return std::optional<json>(std::in_place, std::move(value));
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
