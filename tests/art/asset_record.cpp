/*
 * Listens to the engine's lookups and keeps each as an Asked entry, under a name that is the same
 * however the asset was addressed. The two functions at the end list what there is, language keys
 * and files, in forms that can be compared with such a record.
 */
#include "asset_record.hpp"

#include "code_names.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

namespace support {

std::ostream& operator<<(std::ostream& out, const Asked& asked) {
    out << asked.kind << " " << asked.name;
    if (!asked.within.empty())
        out << " in " << asked.within;
    return out;
}

AssetRecord::AssetRecord(Driver& driver) : assets_(driver.system().folders().assets) {
    // The listener holds this, so the record must stay at its address while the driver makes
    // lookups.
    driver.scope().on(driver.engine().diagnostics.lookup, [this](const engine::Lookup& lookup) {
        const bool isFile = lookup.kind != "text" && lookup.kind != "texts";
        Asked entry{std::string(lookup.kind), isFile ? shortName(lookup.name) : std::string(lookup.name),
                    isFile ? shortName(lookup.within) : std::string(lookup.within)};
        // Copied before the move below empties the entry.
        if (!lookup.found)
            missing.insert(entry);
        asked.insert(std::move(entry));
    });
}

// A resource name and a file in the assets folder come to the same.
std::string AssetRecord::shortName(std::string_view name) const {
    if (name.starts_with("assets/"))
        name.remove_prefix(7);
    const std::filesystem::path path(name);
    if (path.is_absolute()) {
        // With assets in "/a", "/a/images/../red.png" becomes "red.png". A path outside the folder
        // would start with ".." and keeps its full normalised form instead.
        const auto inside = path.lexically_normal().lexically_relative(assets_.lexically_normal());
        if (!inside.empty() && !inside.native().starts_with(".."))
            return inside.generic_string();
    }
    return path.lexically_normal().generic_string();
}

TextKeys textKeys(const std::filesystem::path& languageFile) {
    std::ifstream file(languageFile);
    TextKeys keys;
    const auto texts = nlohmann::json::parse(file);
    // A group without keys gets no entry, as the entry is made by its first insert.
    for (auto group = texts.begin(); group != texts.end(); ++group)
        for (auto key = group->begin(); key != group->end(); ++key)
            keys[group.key()].insert(key.key());
    return keys;
}

std::vector<std::string> filesUnder(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    // The relative path is tested, so a dotted folder above this one hides nothing.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (const auto file = entry.path().lexically_relative(folder);
            entry.is_regular_file() && !isHidden(file))
            files.push_back(file.generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace support
