#include "baker/ffmpeg.hpp"
#include "baker/recipes.hpp"
#include "baker/take.hpp"

namespace baker {

namespace {

Samples finish(Take take) {
    if (!take.loops) {
        trim(take.samples);
        fadeEnds(take.samples, 0.002, 0.015);
    } else if (const std::size_t length = framesIn(take.length)) {
        fold(take.samples, length);
    } else {
        throw std::runtime_error("a loop without a score needs its length: \"loop SECONDS\"");
    }
    level(take);
    return take.samples;
}

/// Given a file that it can rewind, ffmpeg notes in an MP3's first frame how much silence the
/// encoder added at either end. The decoder drops that again, so a loop closes without a gap.
std::string encode(const Samples& samples, const Path& ending) {
    const MemoryFile in(bytesOf(samples)), out;
    run(ffmpegReading(in) + (ending == ".mp3"
                                 ? Command{"-c:a", "libmp3lame", "-q:a", "2"} + writing("mp3", out)
                                 : Command{"-c:a", "pcm_s16le"} + writing("wav", out)));
    return out.content();
}

} // namespace

Products bakeSound(Sources& sources, const Path& file) {
    const Path ending = file.stem().extension();
    return {{ending, encode(finish(record(sources, file)), ending)}};
}

} // namespace baker
