#include "lib/skeleton/spine_view.hpp"

#include "engine/display/stage.hpp"

namespace quillo {
namespace {

AtlasRegions regionsOf(const AtlasInfo& atlas) {
    AtlasRegions regions;
    for (const AtlasPage& page : atlas.sheets)
        for (const auto& [name, region] : page.frames)
            regions[name] = region;
    return regions;
}

} // namespace

SpineView::SpineView(engine::Stage& stage, Logger& logger, Rig rig)
    : SkeletonNode(stage, rig.data),
      path(std::move(rig.path)),
      atlasInfo(std::move(rig.atlasInfo)),
      imageSheets(std::move(rig.imageSheets)),
      imageSheetFrames(regionsOf(atlasInfo)),
      animationState(rig.data) {
    const auto report = [this](std::string_view kind) {
        return [this, kind](std::string_view name, bool found) {
            this->stage().diagnostics().lookup.emit(
                {.kind = kind, .name = name, .within = path, .found = found});
        };
    };
    animationState.asked = report("animation");
    skeleton.asked = report("skin");
    const auto& parts = skeleton.data().parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (const auto image = createImage(parts[i].name))
            setImage(i, *image);
        else
            logger.print("spine", "Error creating image: " + parts[i].name);
    }
}

bool SpineView::isPlaying(int track, std::string_view animation) const {
    const engine::TrackEntry* entry = animationState.current(track);
    return entry && entry->animation->name == animation;
}

std::optional<engine::PartImage> SpineView::createImage(std::string_view part) const {
    const auto found = imageSheetFrames.find(part);
    if (found == imageSheetFrames.end())
        return std::nullopt;
    const AtlasRegion& region = found->second;
    return engine::PartImage{imageSheets[region.sheetIndex - 1],
                             static_cast<std::size_t>(region.frameIndex - 1),
                             part.find("nocolor") == std::string_view::npos};
}

void SpineView::onRemoved() {
    // The step under way may have more to report, and its listeners may belong to scopes that live on.
    animationState.onEvent.cancelAll();
    animationState.onComplete.cancelAll();
}

} // namespace quillo
