/*
 * Finds the user's and the system's folders for data and configuration from environment variables,
 * with the XDG defaults where these are unset. Look-ups go through firstVariable, so an empty
 * variable counts as unset.
 */
#include "platform/environment.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace platform {
namespace {

using std::filesystem::path;

// HOME wins over the password database; a user with no entry there gets "/".
path homeFolder() {
    if (path home = firstVariable({"HOME"}); !home.empty())
        return home;
    const passwd* user = getpwuid(getuid());
    return user ? user->pw_dir : "/";
}

// The XDG convention has a relative path count as none.
path userFolder(const char* variable, const char* underHome) {
    const path folder = firstVariable({variable});
    return folder.is_absolute() ? folder : homeFolder() / underHome;
}

// Splits the value at colons and keeps only absolute entries: "/a::b:/c" adds /a and /c after
// `first`. The fallback is used only when the whole value is empty.
std::vector<path> searchPath(path first, const char* variable, const char* fallback) {
    const std::string value = firstVariable({variable});
    std::istringstream list(value.empty() ? fallback : value);
    std::vector<path> folders{std::move(first)};
    for (std::string folder; std::getline(list, folder, ':');)
        if (folder.starts_with('/'))
            folders.emplace_back(folder);
    return folders;
}

} // namespace

std::string firstVariable(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (const char* value = std::getenv(name); value && *value)
            return value;
    return {};
}

path userDataFolder() {
    return userFolder("XDG_DATA_HOME", ".local/share");
}

std::vector<path> dataFolders() {
    return searchPath(userDataFolder(), "XDG_DATA_DIRS", "/usr/local/share:/usr/share");
}

std::vector<path> configFolders() {
    return searchPath(userFolder("XDG_CONFIG_HOME", ".config"), "XDG_CONFIG_DIRS", "/etc/xdg");
}

} // namespace platform
