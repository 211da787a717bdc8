/*
 * Keeps a track's animations in one row: those blending out, the current one at current_, then
 * those queued. Each call to advance runs the clocks to the next event or completion, returns it
 * and leaves the rest of the step for the next call. Entries that are fully covered are dropped
 * from the front, which moves current_, so indices must be read afresh after runTo.
 */
#include "engine/skeleton/track.hpp"

namespace engine {
namespace {

constexpr Duration never = Duration::max();

/// Anything shorter is a still pose; looping it would complete countless times in a frame.
constexpr Duration shortestLoop = 1ms;

} // namespace

Duration TrackEntry::time() const {
    const Duration length = animation->duration;
    // append lets nothing shorter than shortestLoop loop, so the divisor is never zero.
    return loop ? Duration(std::fmod(elapsed.count(), length.count())) : std::min(elapsed, length);
}

Duration Track::Entry::nextCueTime() const {
    if (finished())
        return never;
    return nextEvent < animation->events.size()
               ? std::min(passStart() + animation->events[nextEvent].time, passEnd())
               : passEnd();
}

Track::Cue Track::Entry::takeCue() {
    if (nextEvent < animation->events.size())
        return {&animation->events[nextEvent++]};
    nextEvent = 0;
    return {nullptr, ++completions};
}

Track::Track(const Animation& animation, bool loop, Duration delay) {
    append(animation, loop, 0ms, 0ms);
    // A negative clock is time still to wait.
    entries_.back().elapsed = -delay;
}

void Track::append(const Animation& animation, bool loop, Duration start, Duration mix) {
    entries_.push_back({{&animation, loop && animation.duration >= shortestLoop}, start, mix});
    ++revision_;
}

void Track::play(const Animation& animation, bool loop, const MixTable& mixes) {
    entries_.resize(current_ + 1);
    // With no mix time the new entry covers the others at once.
    append(animation, loop, 0ms, mixes.between(*current().animation, animation));
    ++current_;
    dropCovered();
}

Duration Track::queue(const Animation& animation, bool loop, Duration delay, const MixTable& mixes) {
    const Entry& last = entries_.back();
    // Counted on the last entry's own clock, as its successor's start is.
    const Duration end = last.finished() ? last.elapsed : last.passEnd();
    append(animation, loop, end + delay, mixes.between(*last.animation, animation));

    // With the clock at 300 ms and starts of 1000 and 500 ms, the wait is 700 + 500 = 1200 ms.
    Duration wait = -current().elapsed;
    for (std::size_t i = current_ + 1; i < entries_.size(); ++i)
        wait += entries_[i].start;
    return wait;
}

std::optional<Track::Cue> Track::advance(Duration& step) {
    while (handsOverBeforeNextCue()) {
        if (!runTo(entries_[current_ + 1].start, step))
            return std::nullopt;
        ++current_;
        dropCovered();
    }
    if (!runTo(entries_[current_].nextCueTime(), step))
        return std::nullopt;
    return entries_[current_].takeCue();
}

bool Track::handsOverBeforeNextCue() const {
    if (current_ + 1 == entries_.size())
        return false;
    const Entry& entry = entries_[current_];
    const Duration handover = entries_[current_ + 1].start;
    // A handover right at a loop's end lets the completion out first, then comes before events at
    // the start of the next pass.
    const bool nextPassIsCut = entry.completions > 0 && handover <= entry.passStart();
    return nextPassIsCut || handover < entry.nextCueTime();
}

/// False when the step does not reach that far.
bool Track::runTo(Duration elapsed, Duration& step) {
    // A handover already past costs no time.
    const Duration distance = std::max<Duration>(elapsed - current().elapsed, 0ms);
    const bool reaches = distance <= step;
    const Duration spent = reaches ? distance : step;
    // Queued entries stand still until their turn.
    for (std::size_t i = 0; i <= current_; ++i)
        entries_[i].elapsed += spent;
    step -= spent;
    dropCovered();
    return reaches;
}

/// Nothing shows of the entries before one that has fully blended in.
void Track::dropCovered() {
    std::size_t first = current_;
    while (first > 0 && entries_[first].elapsed < entries_[first].mix)
        --first;
    entries_.erase(entries_.begin(), entries_.begin() + first);
    current_ -= first;
}

void Track::apply(Pose& pose, Pose& below, Pose& layer) const {
    if (current_ > 0)
        below = pose;
    entries_[0].animation->apply(entries_[0].time(), pose);
    for (std::size_t i = 1; i <= current_; ++i) {
        const Entry& entry = entries_[i];
        // Starting from the lower tracks' pose, not the blend so far, lets what this animation
        // does not key fade back to them.
        layer = below;
        entry.animation->apply(entry.time(), layer);
        // dropCovered leaves only entries here whose clock is short of their mix, so the mix is
        // above zero.
        pose.mixTowards(layer, ease(Easing::inOutSine, entry.elapsed / entry.mix));
    }
}

} // namespace engine
