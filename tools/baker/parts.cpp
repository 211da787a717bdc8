#include "baker/parts.hpp"

#include "baker/svg.hpp"
#include "engine/skeleton/skeleton_reader.hpp"

#include <nlohmann/json.hpp>

namespace baker {

namespace {

using engine::Bounds;
using engine::PixelRect;

/// Clear pixels kept around a part, so that its edges stay smooth when it is turned.
constexpr int rim = 2;

/// In pixels from the rig's origin. Even numbers keep the half-size pages exact.
PixelRect evenPixelsAround(Bounds pixels) {
    const auto down = [](double value) {
        return static_cast<int>(std::floor(std::clamp(value, -1e6, 1e6) / 2)) * 2;
    };
    const int left = down(pixels.xMin), top = down(pixels.yMin);
    return {left, top, -down(-pixels.xMax) - left, -down(-pixels.yMax) - top};
}

Bounds boundsOf(PixelRect rect) {
    return {1.0 * rect.x, 1.0 * rect.y, 1.0 * rect.x + rect.width, 1.0 * rect.y + rect.height};
}

struct Part {
    Image image;
    Bounds area;
};

Part drawPart(const Svg& svg, const std::string& name, double density) {
    const auto toPixels = engine::Transform::of({}, 0, {density, density});
    const auto toUnits = engine::Transform::of({}, 0, {1 / density, 1 / density});
    const Bounds shapes = toPixels(svg.measure(name));

    // Only drawing shows how far a blur reaches: make room until the part keeps clear of the edges.
    for (int room = 16;; room *= 4) {
        const PixelRect sheet = evenPixelsAround(shapes.grown(room));
        const Image image = svg.render(toUnits(boundsOf(sheet)), {sheet.width, sheet.height}, name);
        if (image.inked().width == 0)
            throw std::runtime_error("the part \"" + name + "\" draws nothing");

        const PixelRect kept = evenPixelsAround(boundsOf(image.inked()).grown(rim));
        if (kept.x >= 0 && kept.y >= 0 && kept.x + kept.width <= sheet.width &&
            kept.y + kept.height <= sheet.height)
            return {image.cut(kept),
                    toUnits(boundsOf({sheet.x + kept.x, sheet.y + kept.y, kept.width, kept.height}))};
    }
}

/// Parsing strictly also catches a repeated key, which would be gone from skeleton.json.
double densityOf(const std::string& rig) {
    const auto density = engine::JsonField::parse(rig).find("density");
    return density ? density->number(0.1, 8) : 1;
}

} // namespace

DrawnRig drawRig(Sources& sources, const Path& folder, double zoom) {
    const Path rigFile = folder / "rig.json";
    const Path partsFile = folder / "parts.svg";
    const std::string rigText = sources.read(rigFile);
    const double density = zoom * blaming(rigFile, [&] { return densityOf(rigText); });

    DrawnRig drawn;
    // An animation may be "like" an earlier one, so the order of the keys matters.
    auto skeleton = nlohmann::ordered_json::parse(rigText);
    blaming(partsFile, [&] {
        const Svg svg(sources, partsFile);
        if (svg.groups().empty())
            throw std::runtime_error("has no part: no top-level <g> with an id");
        for (const std::string& name : svg.groups()) {
            auto [image, area] = drawPart(svg, name, density);
            drawn.parts.emplace(name, std::move(image));
            skeleton["regions"][name] = {area.xMin, area.yMin, area.width(), area.height()};
        }
    });
    drawn.skeleton = skeleton.dump();
    blaming(rigFile, [&] { engine::readSkeleton(drawn.skeleton); });
    return drawn;
}

} // namespace baker
