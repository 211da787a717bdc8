/*
 * Measures each sung note from its wave file and holds it to the pitch of its place in a major
 * scale. readWave turns a file into samples of one channel, fundamental finds their pitch and rms
 * their loudness. The lengths and levels are gathered over the loop and compared at the end,
 * because they need only be alike, not reach a set value.
 */
#include "activities/pitchy/pitchy_settings.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numeric>

namespace {

using namespace quillo::pitchy;
using namespace testing;

/// A baked sound, mixed to one channel.
struct Samples {
    std::vector<double> values;
    double rate = 0;
};

// Reads a little-endian number of up to four bytes, last byte first: 0x44 0xAC gives 0xAC44, which
// is 44100. The cast to unsigned char keeps bytes from 0x80 up from being widened as negative
// numbers.
std::uint32_t little(const char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

// A file that cannot be opened gives no bytes and so no samples, which the test catches before it
// measures.
Samples readWave(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    Samples samples;
    int channels = 0, bits = 0;
    // The chunks start after the 12 bytes of the RIFF header, and each has an id and a size in its
    // first 8 bytes. The format has to come before the data, since its channels and bits are
    // needed to read the samples.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = little(&bytes[at + 4], 4);
        if (id == "fmt ") {
            channels = static_cast<int>(little(&bytes[at + 10], 2));
            samples.rate = little(&bytes[at + 12], 4);
            bits = static_cast<int>(little(&bytes[at + 22], 2));
        } else if (id == "data" && bits == 16 && channels > 0) {
            // Stops at the chunk's stated end or the file's real end, whichever comes first, and
            // takes whole frames only.
            for (std::size_t i = at + 8;
                 i + 2 * channels <= at + 8 + size && i + 2 * channels <= bytes.size(); i += 2 * channels) {
                double sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum += static_cast<std::int16_t>(little(&bytes[i + 2 * c], 2)) / 32768.0;
                samples.values.push_back(sum / channels);
            }
        }
        // Chunks are padded to an even length: a size of 5 moves on by 14, not 13.
        at += 8 + size + (size & 1);
    }
    return samples;
}

/// The strongest frequency within a fifth of `near`, from the spectrum of the sound's middle, found coarsely
/// and then to a hundredth of a hertz.
double fundamental(const Samples& samples, double near) {
    const auto& v = samples.values;
    // Leaves out the first 0.3 seconds and all after 0.9, so the onset does not blur the pitch.
    const std::size_t from = static_cast<std::size_t>(0.3 * samples.rate);
    const std::size_t to = std::min(v.size(), static_cast<std::size_t>(0.9 * samples.rate));
    const auto strength = [&](double f) {
        double re = 0, im = 0;
        const double step = 2 * M_PI * f / samples.rate;
        for (std::size_t i = from; i < to; ++i) {
            // A Hann window fades both ends of the stretch to nothing, so its cut edges do not
            // spread strength over other frequencies.
            const double window = 0.5 - 0.5 * std::cos(2 * M_PI * (i - from) / (to - from));
            re += v[i] * window * std::cos(step * i);
            im -= v[i] * window * std::sin(step * i);
        }
        return re * re + im * im;
    };
    double best = near;
    // For 440 Hz the first pass tries 352 to 528 by whole hertz. The next looks 1 Hz either side
    // of the best by tenths, and the last 0.1 Hz either side by hundredths.
    for (double spacing = 1; spacing >= 0.01; spacing /= 10) {
        const double low = spacing == 1 ? near * 0.8 : best - 10 * spacing;
        const double high = spacing == 1 ? near * 1.2 : best + 10 * spacing;
        double strongest = -1;
        for (double f = low; f <= high; f += spacing)
            if (const double s = strength(f); s > strongest) {
                strongest = s;
                best = f;
            }
    }
    return best;
}

double rms(const Samples& samples) {
    const double sum =
        std::inner_product(samples.values.begin(), samples.values.end(), samples.values.begin(), 0.0);
    // The divisor is at least 1, so an empty sound gives 0.
    return std::sqrt(sum / std::max<std::size_t>(samples.values.size(), 1));
}

TEST(SungNotes, AreATrueScaleAlikeInAllButPitch) {
    // The steps of a major scale over two octaves. Entries pair with noteSoundFiles by index, so
    // the two must keep the same order and length.
    constexpr int semitones[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24};
    constexpr double middleC = 261.6256;
    std::vector<double> lengths, levels;
    for (std::size_t k = 0; k < noteSoundFiles.size(); ++k) {
        SCOPED_TRACE(noteSoundFiles[k]);
        const Samples samples = readWave(std::filesystem::path(QUILLO_ASSETS) / "sounds" / noteSoundFiles[k]);
        ASSERT_FALSE(samples.values.empty());
        const double expected = middleC * std::pow(2.0, semitones[k] / 12.0);
        const double measured = fundamental(samples, expected);
        // A hundred cents make a semitone. The limit of 10 allows about 2.5 Hz at 440 Hz.
        const double cents = 1200 * std::log2(measured / expected);
        EXPECT_LT(std::abs(cents), 10) << "measured " << measured << " Hz for " << expected;
        lengths.push_back(samples.values.size() / samples.rate);
        // In decibels, so the limit of 3 below is a ratio between loudest and quietest of about
        // 1.4.
        levels.push_back(20 * std::log10(rms(samples)));
    }
    const auto [shortest, longest] = std::ranges::minmax(lengths);
    EXPECT_LT(longest / shortest, 1.2) << "alike in length";
    const auto [quietest, loudest] = std::ranges::minmax(levels);
    EXPECT_LT(loudest - quietest, 3) << "alike in loudness";
}

} // namespace
