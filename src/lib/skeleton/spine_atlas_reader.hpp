#pragma once

#include "engine/ports/system.hpp"
#include "lib/utils/logger.hpp"

#include <map>

namespace quillo {

/// Where one part lies on a page. The numbers are absent when the atlas does not give them.
struct AtlasRegion {
    std::string name;
    int frameIndex = 0; ///< Within its page, from 1.
    int sheetIndex = 0; ///< Its page, from 1.
    bool rotate = false;
    std::optional<double> x, y;
    std::optional<double> width, height;
    std::optional<double> origX, origY;
    std::optional<double> offsetX, offsetY;
    std::optional<double> index;
};

using AtlasRegions = std::map<std::string, AtlasRegion, std::less<>>;

struct AtlasPage {
    std::string fileName;
    std::string format;
    double width = 0;
    double height = 0;
    std::optional<std::string> filter;
    std::optional<std::string> repeats;
    AtlasRegions frames;
};

struct AtlasInfo {
    std::vector<AtlasPage> sheets;
};

/// Reads an atlas by its resource name. One that is missing or malformed is logged, and gives nothing.
std::optional<AtlasInfo> getAtlasInfo(const engine::Folders& folders, Logger& logger,
                                      const std::string& path);

} // namespace quillo
