#pragma once

#include "engine/core/diagnostics.hpp"
#include "engine/ports/system.hpp"

#include <array>
#include <functional>
#include <map>
#include <optional>

namespace quillo {

class Logger;

/// The app's texts in one language.
class Vocalith {
public:
    using Group = std::map<std::string, std::string, std::less<>>;
    using Translations = std::map<std::string, Group, std::less<>>;

    Vocalith(const engine::System& system, Logger& logger) : system_(system), logger_(logger) {}

    /// Loads a language, by default the device's; English stands in for one that has no file. Throws
    /// when the file is malformed, and then keeps the language it had.
    void init(const std::optional<std::string>& language = std::nullopt);

    /// The text of a key in a group, else in "general", else the key itself, which it logs on "localize".
    std::string str(std::string_view key, std::string_view group = "general") const;

    /// The code that was asked for, whole, whichever file serves it.
    const std::string& locale() const { return locale_; }
    const Translations& translations() const { return translations_; }

    /// Hears every text asked for: the key and its group, and whether either that group or "general" has
    /// it. A whole group read as a list comes as kind "texts" and no key.
    std::function<void(const engine::Lookup&)> asked;

    std::vector<std::string> keysForGroup(std::string_view group) const;
    std::vector<std::string> valuesForGroup(std::string_view group) const;
    std::array<std::string, 12> months() const;

    /// Both give nothing when the language folder has no file of that base name.
    std::optional<std::filesystem::path> pathForFile(std::string_view baseName) const;
    std::optional<Translations> loadFile(std::string_view baseName) const;

private:
    const Group& textsOf(std::string_view group) const;
    /// A whole group read as a list, told to `asked`.
    const Group& listedGroup(std::string_view group) const;

    const engine::System& system_;
    Logger& logger_;
    std::string locale_;
    Translations translations_;
};

} // namespace quillo
