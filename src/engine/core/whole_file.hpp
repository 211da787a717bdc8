#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Whether there is a file, not a folder, that can be opened for reading.
bool fileExists(const std::filesystem::path& file);

std::optional<std::string> readFile(const std::filesystem::path& file);

/// All or nothing, even when the power fails: false means that the old file stands as it was. The new
/// file is readable by its owner only.
bool replaceFile(const std::filesystem::path& file, std::string_view content);

/// Deletes what `replaceFile` leaves of a write that a crash cut short.
void removeUnfinished(const std::filesystem::path& file);

} // namespace engine
