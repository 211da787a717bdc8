/*
 * Turns a pose into one transform per bone and a skin into one part per attachment, which bounds
 * and drawing then read. Setting the pose or the flip recomputes the transforms at once; changing
 * the skin touches only the part list. The hit test goes by the attachments' polygons, whatever
 * the skin.
 */
#include "engine/skeleton/skeleton.hpp"

namespace engine {
namespace {

/// A ray from a point inside crosses the outline an odd number of times.
bool polygonContains(const std::vector<Vec2>& corners, const Transform& transform, Vec2 point) {
    if (corners.empty())
        return false;
    bool inside = false;
    Vec2 from = transform(corners.back());
    for (const Vec2 corner : corners) {
        const Vec2 to = transform(corner);
        // An edge counts only if exactly one end is below the point, so a level edge never reaches
        // the division.
        if ((from.y > point.y) != (to.y > point.y) &&
            point.x < from.x + (to.x - from.x) * (point.y - from.y) / (to.y - from.y))
            inside = !inside;
        from = to;
    }
    return inside;
}

} // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), pose_(data_->setupPose), transforms_(data_->bones.size()) {
    wear({});
}

bool Skeleton::setSkin(std::string_view name) {
    const int skin = indexNamed(data_->skins, name);
    if (asked)
        asked(name, skin != noIndex);
    if (skin != noIndex)
        wear(data_->skins[skin]);
    return skin != noIndex;
}

void Skeleton::wear(const SkeletonData::Skin& skin) {
    skin_ = skin.name;
    parts_.clear();
    // Starting from the attachments' own parts clears what an earlier skin replaced.
    for (const auto& attachment : data_->attachments)
        parts_.push_back(attachment.part);
    for (const auto& [attachment, part] : skin.parts)
        parts_[attachment] = part;
}

void Skeleton::setFlipX(bool flip) {
    flipX_ = flip;
    updateWorldTransform();
}

void Skeleton::setPose(const Pose& pose) {
    pose_ = pose;
    updateWorldTransform();
}

void Skeleton::updateWorldTransform() {
    const Transform facing = Transform::of({}, 0, {flipX_ ? -1.0 : 1.0, 1});
    for (std::size_t i = 0; i < transforms_.size(); ++i) {
        const auto& bone = data_->bones[i];
        const BonePose& pose = pose_.bones[i];
        Transform local = Transform::of(bone.pivot + pose.translation, pose.rotation, pose.scale);
        // Makes the bone turn about its pivot: with pivot (10, 0) and half a turn the origin
        // becomes (20, 0), which leaves the pivot at (10, 0).
        local.origin = local(-bone.pivot);
        // Parents come first in the list, so the parent's transform is already this pose's.
        transforms_[i] = (bone.parent == noIndex ? facing : transforms_[bone.parent]) * local;
    }
}

Bounds Skeleton::bounds() const {
    Bounds bounds;
    forEachPart(
        [&](const ShownPart& shown) { bounds.include(shown.transform(data_->parts[shown.part].bounds)); });
    return bounds;
}

bool Skeleton::containsPoint(Vec2 point) const {
    for (std::size_t i = 0; i < pose_.slots.size(); ++i) {
        const int attachment = pose_.slots[i].attachment;
        if (attachment != noIndex &&
            polygonContains(data_->attachments[attachment].polygon, transforms_[data_->slots[i].bone], point))
            return true;
    }
    return false;
}

} // namespace engine
