#pragma once

#include "engine/core/easing.hpp"
#include "engine/core/time.hpp"
#include "engine/skeleton/pose.hpp"

#include <string>

namespace engine {

template <class Value>
struct Keyframe {
    Duration time{};
    Value value{};
    std::optional<Easing> easing; ///< Of the way into this key; without one the value jumps.
};

/// The keys of one property of one bone or slot, in order of time; the first is at 0.
template <class Value>
struct Timeline {
    int target = 0;
    std::vector<Keyframe<Value>> keys;
};

struct AnimationEvent {
    Duration time{};
    std::string name;
};

struct Animation {
    std::string name;
    Duration duration{};

    std::vector<Timeline<double>> rotations;
    std::vector<Timeline<Vec2>> translations;
    std::vector<Timeline<Vec2>> scales;
    std::vector<Timeline<Color>> colors;
    std::vector<Timeline<int>> attachments;
    std::vector<AnimationEvent> events; ///< In order of time.

    /// Writes what this animation keys into the pose, and leaves the rest as it is.
    void apply(Duration time, Pose& pose) const;
};

} // namespace engine
