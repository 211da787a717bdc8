#pragma once

#include "lib/utils/whole_file.hpp"

#include <nlohmann/json_fwd.hpp>

namespace quillo {

class Logger;

/// Nothing for a text that is not JSON, or is nested so deeply that copying it could exhaust the stack; the
/// reader stops at the first array or object too deep, and reads nothing after it. Strict about UTF-8.
std::optional<nlohmann::json> decodeJson(std::string_view text);

std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file);

/// As `replaceFile`. Also false for a value that JSON cannot hold, such as a text that is not UTF-8.
bool writeJsonFile(const nlohmann::json& value, const std::filesystem::path& file, Logger& logger);

/// Copies: the source stays. On failure the target stands as it was.
bool moveFile(const std::filesystem::path& source, const std::filesystem::path& target);

} // namespace quillo
