/*
 * Builds an emitter from a JSON description and the image it names, and reports the outcome to the
 * stage's lookup diagnostics.
 */
#include "lib/utils/particle_designer.hpp"

#include "engine/display/stage.hpp"
#include "lib/utils/read_asset.hpp"

namespace quillo {

engine::Handle<engine::Emitter> newEmitter(engine::Group& parent, Logger& logger, const std::string& fileName,
                                           const std::filesystem::path& folder) {
    engine::Stage& stage = parent.stage();
    const std::filesystem::path file = folder / fileName;
    const auto make = [&](std::string_view json) -> engine::Handle<engine::Emitter> {
        auto description = engine::readEmitterDescription(json);
        // The image is named relative to the description: "confetti/note.json" with "../dot.png"
        // leads to "dot.png" in `folder`.
        auto picture = stage.pictures().get((file.parent_path() / description.image).lexically_normal());
        // A `FormatError` is what `readAsset` catches, so a missing image ends in the log and an
        // empty handle, as a broken description does.
        if (!picture)
            throw engine::FormatError("image: cannot load " + description.image);
        return parent.add<engine::Emitter>(std::move(description), std::move(picture));
    };
    auto emitter = readAsset(stage.ports().system.folders(), logger, file, make);
    stage.diagnostics().lookup.emit(
        {.kind = "particles", .name = file.native(), .found = emitter.has_value()});
    return emitter.value_or(engine::Handle<engine::Emitter>());
}

} // namespace quillo
