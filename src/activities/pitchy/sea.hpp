#pragma once

#include "engine/display/group.hpp"

namespace quillo::pitchy {

/// The open sea under the islands, to both edges of the widest screen: pale shallows where the light falls,
/// and curls of foam that rock gently, each on a swing of its own.
void addSea(engine::Group& layer);

} // namespace quillo::pitchy
