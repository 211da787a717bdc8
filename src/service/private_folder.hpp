#pragma once

#include <filesystem>

namespace service {

/// Makes a folder that only the user may enter, with the folders above it that are missing. A folder that is
/// already there is left as it is. Throws when it cannot.
void makePrivateFolder(const std::filesystem::path& folder);

} // namespace service
