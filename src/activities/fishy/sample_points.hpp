#pragma once

#include "engine/core/geometry.hpp"

#include <string_view>
#include <vector>

namespace quillo::fishy {

/// The points of an outline that the colour check reads, as fractions of the outline picture's width and
/// height from its top-left corner, in the order read. Empty for an unknown table.
const std::vector<engine::Vec2>& samplePoints(std::string_view table);

} // namespace quillo::fishy
