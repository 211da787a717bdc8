#pragma once

#include "engine/core/json_field.hpp"
#include "lib/utils/logger.hpp"
#include "lib/utils/whole_file.hpp"

namespace quillo {

/// What `parse` makes of the text of a resource. When the file cannot be read, or `parse` throws a
/// `FormatError`, that is logged with the file's name and there is nothing.
template <class Parse>
auto readAsset(const engine::Folders& folders, Logger& logger, const std::string& name, const Parse& parse)
    -> std::optional<decltype(parse(name))> {
    try {
        const auto text = readFile(folders.resource(name));
        if (!text)
            throw engine::FormatError("cannot be read");
        return parse(*text);
    } catch (const engine::FormatError& error) {
        logger.print("error", name + ": " + error.what());
        return std::nullopt;
    }
}

} // namespace quillo
