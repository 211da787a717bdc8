#include "baker/samples.hpp"
#include "platform/av_library.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <regex>
#include <span>

namespace quillo {
namespace {

// Every baked sound, decoded as the game decodes it, is checked for what a child would hear as a fault:
// a clipped sample, a click where it starts or stops, a loop that stumbles where it joins, and a sound
// that is louder or softer than its kind should be beside the rest.

constexpr int sampleRate = 44100;
constexpr double fullScale = 32768;

enum class Kind { music, jingle, effect, voice };

/// Integrated loudness, in LUFS, that each kind must lie within. The baker lifts the loudest fifth of a
/// second of everything to one level, so "level with the rest" means a few units around that, minus the
/// decay and rests of each kind. Music plays under everything else for minutes, so it sits a little
/// lower, as a bed that never covers an effect and is still heard on a tablet's speaker.
struct Band {
    double softest, loudest;
};

Band bandOf(Kind kind) {
    switch (kind) {
    case Kind::music: return {-30, -24};
    case Kind::jingle: return {-25, -17};
    case Kind::effect: return {-26, -16};
    case Kind::voice: return {-25, -17};
    }
    return {};
}

/// Music is what the game streams in a loop; every other MP3 is a jingle. Voices are the characters'
/// wordless speech and the sung notes; the rest are effects.
Kind kindOf(const std::filesystem::path& file) {
    static const std::regex voice("(finn|henn|penny|phillip)_.*|norman_(positive|negative).*|uhoh|woohoo|"
                                  "[5-7][a-g]");
    const std::string name = file.stem();
    if (file.extension() == ".mp3")
        return name == "background" ? Kind::music : Kind::jingle;
    return std::regex_match(name, voice) ? Kind::voice : Kind::effect;
}

struct Frame {
    double left, right;
};
using Frames = std::vector<Frame>;

Frames decode(const std::filesystem::path& file) {
    const std::vector<std::int16_t> samples = platform::AvLibrary().decodeStereo(file, sampleRate);
    Frames frames(samples.size() / 2);
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] = {samples[2 * i] / fullScale, samples[2 * i + 1] / fullScale};
    return frames;
}

double decibels(double amplitude) {
    return 20 * std::log10(std::max(amplitude, 1e-9));
}

std::size_t framesIn(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

/// Samples at either end of the 16-bit range: what was louder than full scale was cut there.
int clippedSamples(const Frames& frames) {
    const auto clipped = [](double sample) { return std::abs(sample) >= 32767 / fullScale; };
    return static_cast<int>(
        std::ranges::count_if(frames, [&](Frame f) { return clipped(f.left) || clipped(f.right); }));
}

/// The largest step from one frame to the next over [first, last), which a click shows as a spike. The
/// frames before the start and after the end are silence, so a sound that starts or stops short steps there.
double largestStep(const Frames& frames, std::ptrdiff_t first, std::ptrdiff_t last) {
    const auto at = [&](std::ptrdiff_t i) {
        return i < 0 || i >= std::ssize(frames) ? Frame{} : frames[static_cast<std::size_t>(i)];
    };
    double step = 0;
    for (std::ptrdiff_t i = first; i < last; ++i)
        step =
            std::max({step, std::abs(at(i).left - at(i - 1).left), std::abs(at(i).right - at(i - 1).right)});
    return step;
}

/// How much larger the step at an end is than the largest step just inside it. A sound that swells in or
/// fades out stays below 1; one that is cut there jumps far above. Steps below -60 dB of full scale are
/// inaudible and count as that.
constexpr double quietStep = 0.001;
constexpr double edge = 0.001, inside = 0.010; // Seconds.

double startJump(const Frames& frames) {
    const auto e = static_cast<std::ptrdiff_t>(framesIn(edge)),
               in = static_cast<std::ptrdiff_t>(framesIn(inside));
    return std::max(largestStep(frames, 0, e), quietStep) /
           std::max(largestStep(frames, e, e + in), quietStep);
}

double endJump(const Frames& frames) {
    const auto n = std::ssize(frames), e = static_cast<std::ptrdiff_t>(framesIn(edge)),
               in = static_cast<std::ptrdiff_t>(framesIn(inside));
    return std::max(largestStep(frames, n - e + 1, n + 1), quietStep) /
           std::max(largestStep(frames, n - e - in + 1, n - e + 1), quietStep);
}

/// Where a loop joins its start: how much larger that step is than the largest on either side of it.
double seamJump(const Frames& frames) {
    Frames joined(frames.end() - static_cast<std::ptrdiff_t>(framesIn(inside)), frames.end());
    joined.insert(joined.end(), frames.begin(),
                  frames.begin() + static_cast<std::ptrdiff_t>(framesIn(inside)));
    const auto seam = static_cast<std::ptrdiff_t>(framesIn(inside));
    const double around =
        std::max(largestStep(joined, 1, seam), largestStep(joined, seam + 1, std::ssize(joined)));
    return std::max(largestStep(joined, seam, seam + 1), quietStep) / std::max(around, quietStep);
}

double rmsOf(std::span<const Frame> frames) {
    double energy = 0;
    for (const Frame f : frames)
        energy += (f.left * f.left + f.right * f.right) / 2;
    return std::sqrt(energy / static_cast<double>(std::max<std::size_t>(frames.size(), 1)));
}

/// How much softer the quarter second on each side of a loop's seam is than the whole loop, in dB: a
/// rest there is heard as a gap each time the music comes round.
double seamDip(const Frames& frames) {
    const std::size_t quarter = framesIn(0.25);
    const std::span all(frames);
    const double ends = std::min(rmsOf(all.first(quarter)), rmsOf(all.last(quarter)));
    return decibels(rmsOf(all)) - decibels(ends);
}

double lufs(double power) {
    return -0.691 + 10 * std::log10(std::max(power, 1e-12));
}

/// Gated integrated loudness over blocks of 0.4 s every 0.1 s. A sound shorter than a block is measured
/// as one block with silence after it, as the ear hears a short sound softer than a held one.
double integratedLoudness(const Frames& frames) {
    const std::size_t block = framesIn(0.4), hop = framesIn(0.1);
    std::vector<double> powers(std::max(frames.size(), block));
    baker::Ear left, right;
    for (std::size_t i = 0; i < frames.size(); ++i)
        powers[i] = left.power(frames[i].left) + right.power(frames[i].right);

    std::vector<double> blocks;
    for (std::size_t start = 0; start + block <= powers.size(); start += hop) {
        double sum = 0;
        for (std::size_t i = start; i < start + block; ++i)
            sum += powers[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    const auto meanAbove = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (const double power : blocks)
            if (lufs(power) > gate)
                sum += power, ++count;
        return count == 0 ? 0 : sum / count;
    };
    return lufs(meanAbove(lufs(meanAbove(-70)) - 10));
}

struct Baked {
    std::string name;
    Kind kind;
    Frames frames;
};

/// Decoded once for all the tests here.
const std::vector<Baked>& bakedSounds() {
    static const std::vector<Baked> sounds = [] {
        const std::filesystem::path folder = std::filesystem::path(QUILLO_ASSETS) / "sounds";
        std::vector<Baked> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (const auto& file = entry.path(); file.extension() == ".wav" || file.extension() == ".mp3")
                found.push_back({std::filesystem::relative(file, folder), kindOf(file), decode(file)});
        std::ranges::sort(found, {}, &Baked::name);
        return found;
    }();
    return sounds;
}

constexpr double mostJump = 2;    // Leaves room for the ripple an MP3 adds at its ends.
constexpr double deepestDip = 12; // dB

TEST(ShippedSounds, EveryKindIsThere) {
    for (const Kind kind : {Kind::music, Kind::jingle, Kind::effect, Kind::voice})
        EXPECT_TRUE(std::ranges::any_of(bakedSounds(), [&](const Baked& sound) {
            return sound.kind == kind;
        })) << static_cast<int>(kind);
}

TEST(ShippedSounds, NoneClipsOrClicksWhereItStartsOrStops) {
    for (const auto& [name, kind, frames] : bakedSounds()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(clippedSamples(frames), 0);
        if (kind != Kind::music) {
            EXPECT_LE(startJump(frames), mostJump);
            EXPECT_LE(endJump(frames), mostJump);
        }
    }
}

TEST(ShippedSounds, MusicComesRoundWithoutAJumpOrAGap) {
    for (const auto& [name, kind, frames] : bakedSounds())
        if (kind == Kind::music) {
            SCOPED_TRACE(name);
            EXPECT_LE(seamJump(frames), mostJump);
            EXPECT_LE(seamDip(frames), deepestDip);
        }
}

TEST(ShippedSounds, EachIsAsLoudAsTheRestOfItsKind) {
    for (const auto& [name, kind, frames] : bakedSounds()) {
        SCOPED_TRACE(name);
        const auto [softest, loudest] = bandOf(kind);
        EXPECT_THAT(integratedLoudness(frames), testing::AllOf(testing::Ge(softest), testing::Le(loudest)));
    }
}

/// A sine at `level` dB of full scale on both sides, `periods` of them at 1 kHz, beginning at `phase`.
Frames sine(double periods, double level, double phase = 0) {
    Frames frames(framesIn(periods / 1000));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const double sample =
            std::pow(10, level / 20) * std::sin(phase + 2 * std::numbers::pi * 1000 * i / sampleRate);
        frames[i] = {sample, sample};
    }
    return frames;
}

Frames faded(Frames frames) {
    const std::size_t length = framesIn(0.005);
    for (std::size_t i = 0; i < length; ++i) {
        const double gain = static_cast<double>(i) / static_cast<double>(length);
        frames[i] = {frames[i].left * gain, frames[i].right * gain};
        Frame& last = frames[frames.size() - 1 - i];
        last = {last.left * gain, last.right * gain};
    }
    return frames;
}

TEST(ShippedSounds, TheMeasuresHearTheFaultsTheyLookFor) {
    const Frames smooth = faded(sine(500, -6));
    EXPECT_LE(startJump(smooth), mostJump);
    EXPECT_LE(endJump(smooth), mostJump);
    EXPECT_EQ(clippedSamples(smooth), 0);

    const Frames fromTheCrest = sine(500, -6, std::numbers::pi / 2);
    EXPECT_GT(startJump(fromTheCrest), mostJump);
    EXPECT_GT(endJump(fromTheCrest), mostJump);
    Frames tooLoud = sine(500, 3);
    for (Frame& frame : tooLoud)
        frame = {std::clamp(frame.left, -1.0, 32767 / fullScale),
                 std::clamp(frame.right, -1.0, 32767 / fullScale)};
    EXPECT_GT(clippedSamples(tooLoud), 0);

    // 44.1 kHz holds a whole number of 1 kHz periods only every ten of them.
    EXPECT_LE(seamJump(sine(500, -6)), mostJump);
    EXPECT_GT(seamJump(sine(502.5, -6, std::numbers::pi / 2)), mostJump);
    Frames withRest = sine(2000, -6);
    withRest.resize(framesIn(2.5));
    EXPECT_GT(seamDip(withRest), deepestDip);
    EXPECT_LT(seamDip(sine(2000, -6)), 1);

    // A steady 1 kHz tone reads at its level; a short one as the part of a block that it fills.
    EXPECT_NEAR(integratedLoudness(sine(3000, -20)), -20, 0.3);
    EXPECT_NEAR(integratedLoudness(sine(100, -20)), -26, 0.3);
}

} // namespace
} // namespace quillo
