#pragma once

#include "support/driver.hpp"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace support {

/// One asset that was asked for, by the name of its file under the assets folder where it is a file.
struct Asked {
    std::string kind;
    std::string name; ///< As "images/castle/sand.png"; a text's key; an animation's or skin's name.
    std::string
        within; ///< A text's group; the rig file of an animation or skin, as "spines/gull/skeleton.json".

    friend auto operator<=>(const Asked&, const Asked&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Asked& asked);
};

/// Everything that the engine and the app are asked for while a driver lives, and what of it was missing.
class AssetRecord {
public:
    using Set = std::set<Asked>;

    explicit AssetRecord(Driver& driver);

    Set asked;
    Set missing;

private:
    std::string shortName(std::string_view name) const;

    std::filesystem::path assets_;
};

/// A language file's keys, by group.
using TextKeys = std::map<std::string, std::set<std::string>>;
TextKeys textKeys(const std::filesystem::path& languageFile);

/// Every file under a folder, by its path from there.
std::vector<std::string> filesUnder(const std::filesystem::path& folder);

} // namespace support
