#pragma once

#include "engine/core/json_field.hpp"
#include "engine/skeleton/skeleton_data.hpp"

namespace engine {

/// Reads the text of a skeleton file, multiplying every length by `scale`. Throws a `FormatError` at
/// the first thing in it that is malformed or inconsistent.
std::shared_ptr<const SkeletonData> readSkeleton(std::string_view json, double scale = 1);

} // namespace engine
