/*
 * Makes a uniquely named folder under the system's temporary one, and reads and writes files in it
 * as raw bytes.
 */
#include "support/temp_folder.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace support {

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "quillo-XXXXXX";
    // mkdtemp replaces the X's in place, so `pattern` holds the real name afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("Cannot make " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Taking an error code keeps a failed deletion from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::write(const std::filesystem::path& name, std::string_view content) const {
    auto file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the content has left its buffer
    // before the path is returned.
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

std::string TempFolder::read(const std::filesystem::path& name) const {
    std::ostringstream content;
    // A file that cannot be opened reads as empty text.
    content << std::ifstream(path_ / name, std::ios::binary).rdbuf();
    return content.str();
}

} // namespace support
