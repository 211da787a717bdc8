/*
 * Loads the texts of one language from a JSON file and looks them up by group and key. `init`
 * chooses the file, with English as the fallback, and must succeed before lookups can find
 * anything in the tables it fills. An absent file leads to the fallback, whereas a malformed one
 * throws. A text that is not found is no error: the key stands in for it. If the `asked` callback
 * is set, it is told of lookups, found or not.
 */
#include "lib/utils/vocalith.hpp"

#include "engine/core/json_field.hpp"
#include "lib/utils/asset_folders.hpp"
#include "lib/utils/logger.hpp"
#include "lib/utils/system_info.hpp"
#include "lib/utils/whole_file.hpp"

namespace quillo {
namespace {

std::string baseNameFor(std::string_view language) {
    // Two letters decide, so "en_US" and "en" both give "nimbraStrings_en".
    return language == "DEBUG" ? "nimbraStrings" : "nimbraStrings_" + std::string(language.substr(0, 2));
}

std::string resourceName(std::string_view baseName) {
    return assets::languageDir + std::string(baseName) + ".json";
}

bool hasTrailingComma(std::string_view text) {
    // With the whitespace gone, a comma and a closing bracket on separate lines stand side by
    // side.
    const std::string packed = without(text, whitespace);
    return packed.find(",}") != std::string::npos || packed.find(",]") != std::string::npos;
}

Vocalith::Translations parseTranslations(std::string_view text) {
    Vocalith::Translations translations;
    // The file holds groups of texts, such as {"months": {"March": "Mars"}}; deeper levels are not
    // looked for.
    for (const auto& group : engine::JsonField::parse(text).members())
        for (const auto& entry : group.members())
            translations[group.key()][entry.key()] = entry.text();
    return translations;
}

} // namespace

void Vocalith::init(const std::optional<std::string>& language) {
    logger_.print("localize", "lang ", language);
    std::string locale = language.value_or(SystemInfo(system_).getLocaleShort());
    logger_.print("localize", "lang ", locale);
    const std::string baseName = baseNameFor(locale);
    logger_.print("localize", "lang ", baseName, pathForFile(baseName));

    auto loaded = loadFile(baseName);
    // Reached when the file is absent or its name is refused; an exception from `loadFile` passes
    // straight to the caller.
    if (!loaded)
        loaded = loadFile(baseNameFor("en"));
    if (!loaded)
        throw std::runtime_error("Missing language file " +
                                 system_.folders().resource(resourceName(baseNameFor("en"))).string());
    // Assigned last, so that a throw above leaves the earlier texts and locale in place. The
    // locale remains the requested one even when the English file was loaded.
    translations_ = std::move(*loaded);
    locale_ = std::move(locale);
}

std::string Vocalith::str(std::string_view key, std::string_view group) const {
    // Spaces are dropped from the key asked for, not from those in the file: "Play Again" finds an
    // entry named "PlayAgain".
    const std::string packedKey = without(key, " ");
    // The group's own text wins over one in "general".
    for (const Group* texts : {&textsOf(group), &textsOf("general")})
        if (const auto found = texts->find(packedKey); found != texts->end()) {
            // Reports the group that was asked for, even when the text came from "general".
            if (asked)
                asked({.kind = "text", .name = packedKey, .within = group});
            return found->second;
        }
    if (asked)
        asked({.kind = "text", .name = packedKey, .within = group, .found = false});
    // The screen shows the key itself; the channel lists what the language files still lack.
    logger_.print("localize", "no text for", group, key);
    return std::string(key);
}

std::vector<std::string> Vocalith::keysForGroup(std::string_view group) const {
    std::vector<std::string> keys;
    std::ranges::transform(listedGroup(group), std::back_inserter(keys), &Group::value_type::first);
    return keys;
}

// Walks the group in the same order as `keysForGroup`, so with the same texts loaded, equal
// positions belong together.
std::vector<std::string> Vocalith::valuesForGroup(std::string_view group) const {
    std::vector<std::string> values;
    std::ranges::transform(listedGroup(group), std::back_inserter(values), &Group::value_type::second);
    return values;
}

std::array<std::string, 12> Vocalith::months() const {
    std::array<std::string, 12> names{"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
    // The English names serve as keys, so a month without a translation stays English.
    for (std::string& name : names)
        name = str(name, "months");
    return names;
}

std::optional<std::filesystem::path> Vocalith::pathForFile(std::string_view baseName) const {
    // Part of the name comes from the environment or the settings: it must not steer the path.
    if (!std::ranges::all_of(baseName, [](char c) { return isLetter(c) || isDigit(c) || c == '_'; }))
        return std::nullopt;
    auto path = system_.folders().resource(resourceName(baseName));
    // Nothing is returned for a refused name and for an absent file alike, and `loadFile` treats
    // both as not found.
    return fileExists(path) ? std::optional(std::move(path)) : std::nullopt;
}

std::optional<Vocalith::Translations> Vocalith::loadFile(std::string_view baseName) const {
    const auto path = pathForFile(baseName);
    if (!path)
        return std::nullopt;

    const std::string text = readFile(*path).value_or("");
    // Checked ahead of parsing, so that this common slip gets a message of its own.
    if (hasTrailingComma(text))
        throw std::runtime_error("Please remove trailing commas found in " + path->string());
    try {
        auto loaded = parseTranslations(text);
        logger_.print("lang", "Loaded file ", *path);
        return loaded;
    } catch (const engine::FormatError& error) {
        // Rethrown as another type to add the path of the file to the parser's message.
        throw std::runtime_error("Malformed language file " + path->string() + ": " + error.what());
    }
}

const Vocalith::Group& Vocalith::textsOf(std::string_view group) const {
    // One shared empty group lets an unknown name return a reference too, and read as a group
    // without texts.
    static const Group none;
    const auto found = translations_.find(group);
    return found != translations_.end() ? found->second : none;
}

// Reports the request for a whole group once; `str` goes to `textsOf` directly, since it reports
// each text itself.
const Vocalith::Group& Vocalith::listedGroup(std::string_view group) const {
    if (asked)
        asked({.kind = "texts", .within = group, .found = translations_.contains(group)});
    return textsOf(group);
}

} // namespace quillo
