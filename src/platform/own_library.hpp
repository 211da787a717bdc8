#pragma once

#include <filesystem>
#include <string>

namespace platform {

/// Opens one of the game's own libraries, beside the game or else where the build left it. Throws a
/// `std::runtime_error` that starts with `what` when neither opens, or when it lacks `entry`.
void* entryOfOwnLibrary(const char* fileName, const std::filesystem::path& built, const char* entry,
                        const std::string& what);

} // namespace platform
