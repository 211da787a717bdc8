#pragma once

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
