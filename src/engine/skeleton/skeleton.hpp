#pragma once

#include "engine/skeleton/skeleton_data.hpp"

#include <functional>
#include <memory>

namespace engine {

/// What a slot shows.
struct ShownPart {
    int part = 0; ///< Into `SkeletonData::parts`.
    Color color;
    Transform transform; ///< From where the part lies in the setup pose to where it is now.
};

/// One posable figure of a rig. It starts in the setup pose, without a skin.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }

    /// False, and no change, when the rig has no such skin.
    bool setSkin(std::string_view name);
    std::string_view skin() const { return skin_; }

    /// Hears every skin asked for by name, and whether the rig has it.
    std::function<void(std::string_view name, bool found)> asked;

    /// Mirrors about the origin.
    void setFlipX(bool flip);
    bool flipX() const { return flipX_; }

    const Pose& pose() const { return pose_; }
    void setPose(const Pose& pose);
    void setToSetupPose() { setPose(data_->setupPose); }

    /// Where a bone's pivot is now.
    Vec2 bonePosition(int bone) const { return transforms_[bone](data_->bones[bone].pivot); }

    /// Calls `visit` with each `ShownPart`, back to front. Empty and transparent slots are left out.
    template <class Visit>
    void forEachPart(const Visit& visit) const {
        for (std::size_t i = 0; i < pose_.slots.size(); ++i) {
            const auto& [attachment, color] = pose_.slots[i];
            if (attachment != noIndex && parts_[attachment] != noIndex && color.a > 0)
                visit(ShownPart{parts_[attachment], color, transforms_[data_->slots[i].bone]});
        }
    }

    /// Around the parts shown.
    Bounds bounds() const;

    /// Whether a bounding polygon that a slot holds now contains the point.
    bool containsPoint(Vec2 point) const;

private:
    void wear(const SkeletonData::Skin& skin);
    void updateWorldTransform();

    std::shared_ptr<const SkeletonData> data_;
    Pose pose_;
    std::vector<Transform> transforms_; ///< By bone.
    std::vector<int> parts_;            ///< By attachment, in the current skin.
    std::string skin_;
    bool flipX_ = false;
};

} // namespace engine
