/*
 * Reads whole files, and replaces them by way of a draft that is renamed into place.
 */
#include "baker/files.hpp"

#include <fstream>

namespace baker {

std::optional<std::string> readFile(const Path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return std::nullopt;
    std::string content(size, '\0');
    // A file that shrank after its size was taken counts as unreadable.
    if (!std::ifstream(file, std::ios::binary).read(content.data(), std::ssize(content)))
        return std::nullopt;
    return content;
}

void writeFile(const Path& file, std::string_view content) {
    // A bare file name has an empty parent; the absolute path gives it a real one.
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
    // The draft lies beside the target, since a rename cannot cross file systems.
    const Path draft = file.string() + ".draft";
    std::ofstream stream(draft, std::ios::binary);
    stream << content;
    // Closing first lets the check below catch errors from the final flush.
    stream.close();
    if (!stream)
        throw std::runtime_error("cannot write " + file.string());
    std::filesystem::rename(draft, file);
}

} // namespace baker
