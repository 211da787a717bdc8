/*
 * Turns a folder's drawn rig into picture pages, an atlas and a skeleton file. The parts are
 * packed by size alone, and the regions that come back drive both the painting of a page and its
 * entry in the atlas, so the two agree.
 */
#include "baker/packing.hpp"
#include "baker/parts.hpp"
#include "baker/recipes.hpp"

#include <sstream>

namespace baker {

namespace {

// loadBakedRig reads this text back by pattern, so the blank line before the file name, the order
// of the lines and their two-space indents must change in both places.
std::string describe(const Page& page, const std::string& fileName) {
    std::ostringstream text;
    text << "\n"
         << fileName << "\n"
         << "size: " << page.size.width << "," << page.size.height << "\n"
         << "format: RGBA8888\n"
         << "filter: Linear,Linear\n"
         << "repeat: none\n";
    for (const auto& [name, region] : page.regions)
        text << name << "\n"
             << "  rotate: false\n"
             << "  xy: " << region.x << ", " << region.y << "\n"
             << "  size: " << region.width << ", " << region.height << "\n"
             << "  orig: " << region.width << ", " << region.height << "\n"
             << "  offset: 0, 0\n"
             << "  index: -1\n";
    return text.str();
}

Image paint(const Page& page, const Parts& parts) {
    Image image(page.size);
    for (const auto& [name, region] : page.regions)
        image.paste(parts.at(name), region.x, region.y);
    return image;
}

} // namespace

Products bakeRig(Sources& sources, const Path& folder) {
    const DrawnRig rig = drawRig(sources, folder);
    std::map<std::string, engine::PixelSize> sizes;
    for (const auto& [name, image] : rig.parts)
        sizes[name] = image.size();

    Products products;
    std::string atlas;
    int number = 0;
    for (const Page& page : blaming(folder / "parts.svg", [&] { return pack(sizes); })) {
        // The first page is plain "skeleton", the second "skeleton2".
        const std::string name = ++number == 1 ? "skeleton" : "skeleton" + std::to_string(number);
        const Image image = paint(page, rig.parts);
        products.push_back({"/" + name + ".png", image.png()});
        // The atlas does not mention this half-size picture; its coordinates count pixels of the
        // full one.
        products.push_back({"/" + name + "@2.png", image.halved().png()});
        atlas += describe(page, name + ".png");
    }
    products.push_back({"/skeleton.atlas", atlas});
    products.push_back({"/skeleton.json", rig.skeleton});
    return products;
}

} // namespace baker
