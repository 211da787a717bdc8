#pragma once

#include "engine/core/signal.hpp"
#include "engine/skeleton/skeleton.hpp"
#include "engine/skeleton/track.hpp"

namespace engine {

struct QueuedAnimation {
    Duration delay;   ///< From now until it starts.
    Duration endTime; ///< From its start until it has played once.
};

/// Plays a rig's animations on numbered tracks; a higher track overrides what it keys of the lower.
/// Advancing and applying allocate nothing.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    /// Replaces what the track plays and has queued. False, and no change, for an unknown animation.
    bool setAnimationByName(int track, std::string_view name, bool loop = false);

    /// Plays `delay` after the track's last animation has ended; a looping one ends with its current pass.
    /// Nothing, and no change, for an unknown animation.
    std::optional<QueuedAnimation> addAnimationByName(int track, std::string_view name, bool loop = false,
                                                      Duration delay = 0ms);

    /// Null until the track is first used; valid until the state next changes.
    const TrackEntry* current(int track) const;

    /// Moves time on and calls the listeners, so that they hear the same whether or not anything is
    /// posed. They may start animations, which wait for the next step, or destroy this state.
    void advance(Duration step);

    /// Poses a skeleton of the same rig. What no track keys is in the setup pose.
    void apply(Skeleton& skeleton);

    /// Whether advancing could change the pose or call a listener.
    bool isAnimating() const;

    MixTable mixes;

    /// With the track and the event's name. An animation that is blending out is silent.
    Signal<int, const std::string&> onEvent;

    /// With the track and how often the animation has now played through: once, or at every loop.
    Signal<int, int> onComplete;

    /// Hears every animation asked for by name, and whether the rig has it.
    std::function<void(std::string_view name, bool found)> asked;

private:
    const Animation* find(std::string_view name) const;

    std::shared_ptr<const SkeletonData> data_;
    std::map<int, Track> tracks_;
    Pose pose_;
    Pose below_;
    Pose layer_;
    std::shared_ptr<void> life_ = std::make_shared<bool>(); ///< Watched across calls to listeners.
};

} // namespace engine
