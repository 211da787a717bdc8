#pragma once

#include "engine/skeleton/mix_table.hpp"

namespace engine {

/// One playing of an animation.
struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    Duration elapsed{}; ///< Runs on past the end.
    int completions = 0;

    bool finished() const { return !loop && completions > 0; }

    /// The moment of the animation that shows. One that has finished holds its last pose.
    Duration time() const;
};

/// A row of animations that play one after the other, each blending in over those before it.
class Track {
public:
    /// What a track stops for on its way: an event, or else the end of a pass.
    struct Cue {
        const AnimationEvent* event = nullptr;
        int loopCount = 0;
    };

    /// A track is never empty: it starts with an animation, which waits at its first pose for `delay`.
    Track(const Animation& animation, bool loop, Duration delay);

    const TrackEntry& current() const { return entries_[current_]; }

    /// Starts now, and forgets what was queued.
    void play(const Animation& animation, bool loop, const MixTable& mixes);

    /// Starts `delay` after the last in the row has played to its end. Returns how long that is from now.
    Duration queue(const Animation& animation, bool loop, Duration delay, const MixTable& mixes);

    /// Counts the calls of `play` and `queue`.
    unsigned revision() const { return revision_; }

    /// Whether it holds one finished animation and nothing to follow: its pose no longer changes.
    bool isSettled() const { return entries_.size() == 1 && current().finished(); }

    /// Spends time from `step` up to the next cue, or else all of it.
    std::optional<Cue> advance(Duration& step);

    /// Writes what the track keys into the pose. The other two poses are room to blend in.
    void apply(Pose& pose, Pose& below, Pose& layer) const;

private:
    struct Entry : TrackEntry {
        Duration start{}; ///< As time elapsed of the entry before.
        Duration mix{};
        std::size_t nextEvent = 0;

        Duration passStart() const { return animation->duration * completions; }
        Duration passEnd() const { return animation->duration * (completions + 1); }
        Duration nextCueTime() const;
        Cue takeCue();
    };

    void append(const Animation& animation, bool loop, Duration start, Duration mix);
    bool handsOverBeforeNextCue() const;
    bool runTo(Duration elapsed, Duration& step);
    void dropCovered();

    std::vector<Entry> entries_; ///< Those fading out, the current one, those queued.
    std::size_t current_ = 0;
    unsigned revision_ = 0;
};

} // namespace engine
