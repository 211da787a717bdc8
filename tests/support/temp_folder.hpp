#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

/// A fresh folder that is deleted, with all it holds, when this object ends.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    /// Writes a file, making the folders above it, and returns its full path.
    std::filesystem::path write(const std::filesystem::path& name, std::string_view content) const;
    std::string read(const std::filesystem::path& name) const;

private:
    std::filesystem::path path_;
};

} // namespace support
