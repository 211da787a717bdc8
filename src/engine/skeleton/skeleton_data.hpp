#pragma once

#include "engine/skeleton/animation.hpp"

#include <map>

namespace engine {

/// The index of the element of that name, or `noIndex`.
template <class Named>
int indexNamed(const std::vector<Named>& list, std::string_view name) {
    const auto found = std::ranges::find(list, name, &Named::name);
    return found == list.end() ? noIndex : static_cast<int>(found - list.begin());
}

/// What all skeletons of one rig share; see docs/rigs.md. Its lists refer to each other by index, and
/// every position is in the rig's coordinates, in the setup pose.
struct SkeletonData {
    struct Bone {
        std::string name;
        int parent = noIndex;
        Vec2 pivot;
    };

    struct Slot {
        std::string name;
        int bone = 0;
    };

    /// A picture: the atlas region of that name.
    struct Part {
        std::string name;
        Bounds bounds;
    };

    /// What a slot can hold: a part, a bounding polygon, or a mere name that skins give a part.
    struct Attachment {
        std::string name;
        int part = noIndex;
        std::vector<Vec2> polygon;
    };

    struct Skin {
        std::string name;
        std::map<int, int> parts; ///< By attachment, where it differs from the attachment's own.
    };

    std::vector<Bone> bones; ///< The root first, and parents before their children.
    std::vector<Slot> slots; ///< Back to front.
    std::vector<Part> parts;
    std::vector<Attachment> attachments;
    std::vector<Skin> skins;
    std::vector<Animation> animations;
    Pose setupPose;

    const Animation* findAnimation(std::string_view name) const {
        const int index = indexNamed(animations, name);
        return index == noIndex ? nullptr : &animations[index];
    }
};

} // namespace engine
