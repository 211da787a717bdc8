/*
 * Hands the text on unchanged; JSON, and emitter descriptions below particleFX, are read first
 * with the results dropped, so only a failure matters.
 */
#include "baker/recipes.hpp"
#include "engine/display/emitter_description.hpp"

#include <nlohmann/json.hpp>

namespace baker {

Products bakeText(Sources& sources, const Path& file) {
    if (file.extension() == ".json")
        sources.readJson(file);
    if (file.extension() == ".json" && *file.begin() == "particleFX")
        engine::readEmitterDescription(sources.read(file));
    return {{file.extension(), sources.read(file)}};
}

} // namespace baker
