#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace baker {

using Path = std::filesystem::path;

/// Nothing when it is missing or no plain file.
std::optional<std::string> readFile(const Path& file);

/// Makes the folders above the file. A reader sees the old content or the new, never a part.
void writeFile(const Path& file, std::string_view content);

} // namespace baker
