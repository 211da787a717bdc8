/*
 * Plays animations on numbered tracks and combines them into one pose for a skeleton. Animations
 * are started or queued by name, `advance` moves the tracks on and tells listeners what was
 * passed, and `apply` builds the pose from the tracks as they then stand.
 */
#include "engine/skeleton/animation_state.hpp"

#include <algorithm>

namespace engine {

// Members are initialised in the order of their declaration: `mixes` has to come before `data_`,
// which empties the parameter, and the poses after it.
AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : mixes(data), data_(std::move(data)), pose_(data_->setupPose), below_(pose_), layer_(pose_) {}

bool AnimationState::setAnimationByName(int track, std::string_view name, bool loop) {
    const Animation* animation = find(name);
    if (!animation)
        return false;
    // Makes a track only where the number is new; one that exists is told to play instead.
    const auto [place, isNew] = tracks_.try_emplace(track, *animation, loop, 0ms);
    if (!isNew)
        place->second.play(*animation, loop, mixes);
    return true;
}

std::optional<QueuedAnimation> AnimationState::addAnimationByName(int track, std::string_view name, bool loop,
                                                                  Duration delay) {
    const Animation* animation = find(name);
    if (!animation)
        return std::nullopt;
    delay = std::max<Duration>(delay, 0ms);
    const auto [place, isNew] = tracks_.try_emplace(track, *animation, loop, delay);
    // On a new track the wait is the delay itself, with a negative one raised to 0; otherwise
    // `queue` works it out.
    return QueuedAnimation{isNew ? delay : place->second.queue(*animation, loop, delay, mixes),
                           animation->duration};
}

const Animation* AnimationState::find(std::string_view name) const {
    const Animation* animation = data_->findAnimation(name);
    if (asked)
        asked(name, animation != nullptr);
    return animation;
}

const TrackEntry* AnimationState::current(int track) const {
    const auto found = tracks_.find(track);
    return found == tracks_.end() ? nullptr : &found->second.current();
}

void AnimationState::advance(Duration step) {
    // Expires with this object, so that after each signal the loop can tell whether a listener
    // destroyed it, and return without touching a member.
    const std::weak_ptr life = life_;
    const auto eventNames =
        data_; // A listener that destroys this state may still read the name it was given.
    for (auto& [number, track] : tracks_) {
        const unsigned revision = track.revision();
        Duration left = step;
        // What a listener starts gets none of this step, or listeners could keep it going for ever.
        while (track.revision() == revision) {
            const auto cue = track.advance(left);
            if (!cue)
                break;
            if (cue->event)
                onEvent.emit(number, cue->event->name);
            else
                onComplete.emit(number, cue->loopCount);
            if (life.expired())
                return;
        }
    }
}

bool AnimationState::isAnimating() const {
    return std::ranges::any_of(tracks_, [](const auto& track) { return !track.second.isSettled(); });
}

void AnimationState::apply(Skeleton& skeleton) {
    // Starting afresh each time lets whatever no track writes fall back to the setup pose.
    pose_ = data_->setupPose;
    for (const auto& [number, track] : tracks_)
        track.apply(pose_, below_, layer_);
    skeleton.setPose(pose_);
}

} // namespace engine
