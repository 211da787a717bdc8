#pragma once

#include "engine/core/color.hpp"
#include "engine/core/geometry.hpp"

#include <vector>

namespace engine {

/// In place of an index into one of a skeleton's lists: nothing.
inline constexpr int noIndex = -1;

/// How a bone differs from the setup pose, about its pivot.
struct BonePose {
    double rotation = 0; ///< Degrees, clockwise.
    Vec2 translation;
    Vec2 scale{1, 1};
};

struct SlotPose {
    int attachment = noIndex;
    Color color;
};

/// All that animations can change, by the index of the bone or slot.
struct Pose {
    std::vector<BonePose> bones;
    std::vector<SlotPose> slots;

    /// Moves a fraction of the way to another pose of the same skeleton. Bones turn the shorter way
    /// round; attachments cannot be mixed, so the other pose's are taken at once.
    void mixTowards(const Pose& other, double fraction);
};

} // namespace engine
