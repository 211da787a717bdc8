#pragma once

#include "baker/sources.hpp"

#include <vector>

namespace baker {

/// One baked file. Its name is that of the asset followed by `ending`: "@2.png", "/skeleton.atlas".
struct Product {
    std::string ending;
    std::string content;

    std::string nameAt(const std::string& asset) const { return Path(asset + ending).lexically_normal(); }
};

using Products = std::vector<Product>;

// Each recipe bakes one source, and throws when that is broken.

Products bakeText(Sources& sources, const Path& file);
Products bakePicture(Sources& sources, const Path& file);
Products bakeRig(Sources& sources, const Path& folder);
Products bakeSound(Sources& sources, const Path& file);
Products bakeFilm(Sources& sources, const Path& folder);

} // namespace baker
