/*
 * Finds resources under the assets folder.
 */
#include "engine/ports/system.hpp"

namespace engine {

std::filesystem::path Folders::resource(std::string_view name) const {
    constexpr std::string_view mount = "assets/";
    if (name.starts_with(mount))
        name.remove_prefix(mount.size());
    // Joining with an absolute path drops the folder.
    return assets / name;
}

} // namespace engine
