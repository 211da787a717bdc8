#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace platform {

/// The value of the first of these environment variables that is not empty, or else the empty text.
std::string firstVariable(std::initializer_list<const char*> names);

std::filesystem::path userDataFolder();

/// Where the desktop looks for data and for preferences, the user's own folder first.
std::vector<std::filesystem::path> dataFolders();
std::vector<std::filesystem::path> configFolders();

} // namespace platform
