#pragma once

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace support {

/// The names that the code spells out, found by a plain scan of its string literals. A literal that the
/// code joins to something else is a prefix or a suffix; one with a "%d" or "%s" is a pattern.
class CodeNames {
public:
    CodeNames() = default;
    /// Reads every C++ file under the folders, and every JSON, HTML and CSS file under `texts`.
    CodeNames(const std::vector<std::filesystem::path>& code, const std::filesystem::path& texts);

    /// Whether a name, such as "sand" or "level3", is spelt out or can be built from the code's parts.
    bool names(const std::string& name) const;

    /// Scans one text of C++; for the tests of the scan itself.
    void readCode(const std::string& text);

private:
    void addWhole(const std::string& literal);

    std::set<std::string> whole_;
    std::set<std::string> prefixes_;
    std::set<std::string> suffixes_;
    std::vector<std::regex> patterns_;
};

/// Whether a part of the path begins with a dot, as the baker's own records do.
bool isHidden(const std::filesystem::path& file);

/// A file's name without its folder, its extension or the "@2" of a half-size picture.
std::string stemOf(const std::string& file);

} // namespace support
