/*
 * Looks up a text for each error key and joins the texts into one string, taking the keys either
 * from the service's error record or from the caller's list.
 */
#include "lib/rest/formatter.hpp"

#include "lib/utils/string_util.hpp"
#include "lib/utils/vocalith.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quillo {

std::string Formatter::errors(const nlohmann::json* errorHash) const {
    if (!errorHash || errorHash->is_null())
        return "ERROR";
    std::vector<std::string> lines;
    // A list's keys are its positions.
    for (const auto& [key, value] : errorHash->items()) {
        // Only keys with an underscore are converted; others are looked up exactly as they came.
        const std::string name = key.find('_') != std::string::npos ? camelCase(key) : key;
        std::string line = vocalith_.str(name, "remoteError");
        // Compares the finished texts, not the keys, so two keys with the same wording give one
        // line, at the place of the first.
        if (std::ranges::find(lines, line) == lines.end())
            lines.push_back(std::move(line));
    }
    std::string text;
    for (const std::string& line : lines)
        text.append(text.empty() ? "" : "\n").append(line);
    return text;
}

std::string Formatter::localizedErrorsForGroup(const std::vector<std::string>& keys,
                                               std::string_view group) const {
    std::string text;
    for (const std::string& key : keys)
        text.append(vocalith_.str(key, group)).append("\n");
    return text;
}

} // namespace quillo
