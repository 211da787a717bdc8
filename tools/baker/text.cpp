#include "baker/recipes.hpp"

#include <nlohmann/json.hpp>

namespace baker {

Products bakeText(Sources& sources, const Path& file) {
    if (file.extension() == ".json")
        sources.readJson(file);
    return {{file.extension(), sources.read(file)}};
}

} // namespace baker
