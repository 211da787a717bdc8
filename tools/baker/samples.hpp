#pragma once

#include <array>
#include <string>
#include <vector>

namespace baker {

inline constexpr int sampleRate = 44100;

/// Full scale is 1.
struct StereoFrame {
    float left = 0;
    float right = 0;
};

using Samples = std::vector<StereoFrame>;

std::size_t framesIn(double seconds);
double fromDecibels(double decibels);

/// Raw 32-bit floats, as the sound programs exchange them.
std::string_view bytesOf(const Samples& samples);
Samples samplesFrom(std::string_view bytes);

double peakOf(const Samples& samples);

/// The K-weighting of ITU-R BS.1770 at `sampleRate`, for one channel: how much of each sample the ear
/// counts towards loudness.
class Ear {
public:
    double power(double sample);

private:
    struct Biquad {
        std::array<double, 3> b;
        std::array<double, 2> a;
        std::array<double, 2> state{};

        double operator()(double in);
    };
    Biquad shelf{{1.530841230, -2.650979995, 1.169079080}, {-1.663655113, 0.712595428}};
    Biquad highPass{{1, -2, 1}, {-1.989169674, 0.989199036}};
};

/// In LUFS, over the loudest fifth of a second: about the span over which the ear adds sound up,
/// so that a click and a tune of one loudness by this measure seem alike.
double loudnessOf(const Samples& samples);

void amplify(Samples& samples, double factor);
void mixInto(Samples& mix, const Samples& layer);

/// Drops what is inaudible at either end.
void trim(Samples& samples);
void fadeEnds(Samples& samples, double secondsIn, double secondsOut);

/// Cuts to `length`, and lets what rings on beyond it sound over the start, as it will in a loop.
void fold(Samples& samples, std::size_t length);

} // namespace baker
