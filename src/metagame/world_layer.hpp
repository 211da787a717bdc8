#pragma once

#include "engine/display/group.hpp"
#include "engine/display/handle.hpp"

namespace quillo::metagame {

/// Each layer of the world is two halves of this width side by side; the world repeats every two.
inline constexpr double halfWidth = 6250;

/// One half of a layer: still things drawn first, travellers above them.
struct LayerHalf {
    engine::Handle<engine::Group> group;
    engine::Handle<engine::Group> unsortedGroup;
    engine::Handle<engine::Group> sortedGroup;
};

/// A layer of the world, which moves `weight` units for each unit of finger movement.
struct WorldLayer {
    double weight = 1;
    LayerHalf halfA;
    LayerHalf halfB;
};

} // namespace quillo::metagame
