#pragma once

#include "engine/ports/bitmap.hpp"

#include <map>
#include <string>

namespace baker {

struct Page {
    engine::PixelSize size;
    std::map<std::string, engine::PixelRect> regions;
};

/// Lays rectangles out, unrotated, on pages of at most 2048 by 2048. The engine draws from copies
/// reduced up to eight times, so regions start on multiples of 8 and keep 8 pixels apart.
/// Throws when one is larger than a page.
std::vector<Page> pack(const std::map<std::string, engine::PixelSize>& sizes);

} // namespace baker
