/*
 * Reads a file whole, and replaces one by writing a temporary file beside it that is renamed over
 * the target once written, synced and closed.
 */
#include "lib/utils/whole_file.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace quillo {
namespace {

bool writeAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const auto written = ::write(descriptor, content.data(), content.size());
        // A write may take part of the content: if 6 of 10 bytes go, the loop tries again with the
        // last 4. An interrupted call is repeated.
        if (written > 0)
            content.remove_prefix(written);
        else if (written == 0 || errno != EINTR)
            return false;
    }
    return true;
}

} // namespace

bool fileExists(const std::filesystem::path& file) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(file, ignored) && std::ifstream(file).is_open();
}

std::optional<std::string> readFile(const std::filesystem::path& file) {
    if (!fileExists(file))
        return std::nullopt;

    std::ifstream stream(file, std::ios::binary);
    std::string content;
    std::array<char, 16384> block;
    // The last block is usually short and fails the stream, but gcount still tells its size: 20000
    // bytes come as 16384 and 3616.
    while (stream.read(block.data(), block.size()).gcount() > 0)
        content.append(block.data(), stream.gcount());
    // A read error ends the loop too, so only a true end of file yields content.
    if (!stream.eof())
        return std::nullopt;
    return content;
}

bool replaceFile(const std::filesystem::path& file, std::string_view content) {
    std::string temporary = file.string() + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data()); // With mode 0600.
    if (descriptor < 0)
        return false;

    const bool synced = writeAll(descriptor, content) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (synced && closed && std::rename(temporary.c_str(), file.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

} // namespace quillo
