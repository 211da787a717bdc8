/*
 * Renders an SVG at full size and again at half, with odd sides rounded up: 101 by 50 also gives
 * 51 by 25.
 */
#include "baker/recipes.hpp"
#include "baker/svg.hpp"

namespace baker {

Products bakePicture(Sources& sources, const Path& file) {
    const Svg svg(sources, file);
    const engine::PixelSize full = svg.size();
    const engine::PixelSize half{(full.width + 1) / 2, (full.height + 1) / 2};
    return {{".png", svg.render(svg.viewBox(), full).png()},
            {"@2.png", svg.render(svg.viewBox(), half).png()}};
}

} // namespace baker
