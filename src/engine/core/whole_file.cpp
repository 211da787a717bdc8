/*
 * Reads files in one go and replaces them in one step. A replacement is written to a temporary
 * sibling, synced and closed, and only then renamed over the target. The writer and the later
 * cleanup share one suffix constant, so they must agree on the temporary name's pattern.
 */
#include "engine/core/whole_file.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace engine {
namespace {

// `write` may take fewer bytes than it is given, so the rest goes round again. A call interrupted
// by a signal is retried.
bool writeAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const auto written = ::write(descriptor, content.data(), content.size());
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
    while (stream.read(block.data(), block.size()).gcount() > 0)
        content.append(block.data(), stream.gcount());
    // A short last block also fails the stream, so only the end-of-file flag tells a finished read
    // from a broken one. An empty file gives an empty string.
    if (!stream.eof())
        return std::nullopt;
    return content;
}

constexpr std::string_view temporarySuffix = ".XXXXXX";

bool replaceFile(const std::filesystem::path& file, std::string_view content) {
    std::string temporary = file.string() + std::string(temporarySuffix);
    const int descriptor = ::mkstemp(temporary.data()); // With mode 0600.
    if (descriptor < 0)
        return false;

    const bool synced = writeAll(descriptor, content) && ::fsync(descriptor) == 0;
    // Closed even when the write failed, or the descriptor would leak.
    const bool closed = ::close(descriptor) == 0;
    if (synced && closed && std::rename(temporary.c_str(), file.c_str()) == 0)
        return true;
    ::unlink(temporary.c_str());
    return false;
}

void removeUnfinished(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".";
    const auto isUnfinished = [&](const std::string& name) {
        // The 1 is the dot, counted in both: for "save.json", 10 + 7 - 1 = 16 characters, as in
        // "save.json.a1B2c3".
        return name.size() == prefix.size() + temporarySuffix.size() - 1 && name.starts_with(prefix) &&
               std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                           [](unsigned char c) { return std::isalnum(c); });
    };
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error))
        if (isUnfinished(entry.path().filename().string()))
            std::filesystem::remove(entry.path(), error);
}

} // namespace engine
