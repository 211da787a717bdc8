/*
 * Bakes a recorded take into one sound file: the ends are finished first, then the level is set,
 * then the samples are encoded.
 */
#include "baker/encoding.hpp"
#include "baker/recipes.hpp"
#include "baker/take.hpp"

namespace baker {

namespace {

void finishEnds(Take& take) {
    if (!take.loops) {
        trim(take.samples);
        fadeEnds(take.samples, 0.002, 0.015);
    } else if (const std::size_t length = framesIn(take.length)) {
        fold(take.samples, length);
    } else {
        // A length that rounds to no frames counts as missing, which also keeps `fold` from
        // dividing by 0.
        throw std::runtime_error("a loop without a score needs its length: \"loop SECONDS\"");
    }
}

} // namespace

Products bakeSound(Sources& sources, const Path& file) {
    Take take = record(sources, file);
    finishEnds(take);
    level(take);
    // "click.mp3.json" has the stem "click.mp3", and so gives ".mp3".
    const Path ending = file.stem().extension();
    return {{ending, ending == ".mp3" ? encodeMp3(take.samples, take.loops) : encodeWav(take.samples)}};
}

} // namespace baker
