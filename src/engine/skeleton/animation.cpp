/*
 * Samples keyframe timelines at one moment and writes the values into a pose. `Animation::apply`
 * passes each timeline to `valueAt`, which finds the keys on either side of the time and blends
 * them with `between`.
 */
#include "engine/skeleton/animation.hpp"

namespace engine {
namespace {

template <class Value>
Value between(Value from, Value to, double t) {
    // An easing may overshoot: from 10 to 20 at 1.2 gives 22.
    return from + (to - from) * t;
}

Color between(Color from, Color to, double t) {
    return mix(from, to, std::clamp(t, 0.0, 1.0)); // A colour has no room to overshoot.
}

template <class Value>
Value valueAt(const Timeline<Value>& timeline, Duration time) {
    const auto& keys = timeline.keys;
    // The search skips the first key, so `last` always has one to stand on; a timeline must not be
    // empty. With keys at 0, 100 and 300 ms, a time of 100 ms makes 300 the next and 100 the last.
    const auto next =
        std::ranges::upper_bound(keys.begin() + 1, keys.end(), time, {}, &Keyframe<Value>::time);
    const auto last = next - 1;
    if (next == keys.end() || !next->easing)
        return last->value;
    return between(last->value, next->value,
                   ease(*next->easing, (time - last->time) / (next->time - last->time)));
}

} // namespace

void Animation::apply(Duration time, Pose& pose) const {
    for (const auto& timeline : rotations)
        pose.bones[timeline.target].rotation = valueAt(timeline, time);
    for (const auto& timeline : translations)
        pose.bones[timeline.target].translation = valueAt(timeline, time);
    for (const auto& timeline : scales)
        pose.bones[timeline.target].scale = valueAt(timeline, time);
    for (const auto& timeline : colors)
        pose.slots[timeline.target].color = valueAt(timeline, time);
    for (const auto& timeline : attachments)
        pose.slots[timeline.target].attachment = valueAt(timeline, time);
}

} // namespace engine
