/*
 * Blends a pose in place, pairing bones and slots by index, so the other pose needs lists at least
 * as long.
 */
#include "engine/skeleton/pose.hpp"

namespace engine {

void Pose::mixTowards(const Pose& other, double fraction) {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        BonePose& bone = bones[i];
        const BonePose& goal = other.bones[i];
        // From 350 to 10 the remainder is 20, so half way gives 360.
        bone.rotation += std::remainder(goal.rotation - bone.rotation, 360) * fraction;
        bone.translation = bone.translation + (goal.translation - bone.translation) * fraction;
        bone.scale = bone.scale + (goal.scale - bone.scale) * fraction;
    }
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i] = {other.slots[i].attachment, mix(slots[i].color, other.slots[i].color, fraction)};
}

} // namespace engine
