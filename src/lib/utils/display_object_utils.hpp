#pragma once

#include "engine/display/group.hpp"

namespace quillo {

using InFront = std::function<bool(const engine::Node& a, const engine::Node& b)>;

/// Reorders the children so that a is drawn in front of b wherever `inFront(a, b)`. Of children that
/// compare equal, the one that lay behind comes to the front.
void sortGroup(engine::Group& group, const InFront& inFront);

/// Whether the touch lies within the object's bounds on the screen; an edge is outside.
bool hitTestEvent(const engine::Node& object, const engine::Touch& touch);

} // namespace quillo
