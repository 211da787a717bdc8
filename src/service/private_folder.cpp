#include "service/private_folder.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace service {

void makePrivateFolder(const std::filesystem::path& given) {
    // "data/" names the folder "data", not an empty name inside it.
    const auto folder = given.has_filename() ? given : given.parent_path();
    if (folder.empty())
        throw std::runtime_error("No folder was given");
    if (folder.has_parent_path())
        std::filesystem::create_directories(folder.parent_path());
    // Made with its mode at once, so that there is no moment when others may enter.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw std::system_error(errno, std::generic_category(), "Cannot make " + folder.string());
    if (!std::filesystem::is_directory(folder))
        throw std::runtime_error("Not a folder: " + folder.string());
}

} // namespace service
