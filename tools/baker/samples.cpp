/*
 * Does the arithmetic on stereo sound held in memory: converting, measuring, scaling, mixing and
 * finishing the ends. Functions that change samples work in place. Loudness runs both channels
 * through filters that remember earlier samples, so these must be fed in order from the start.
 */
#include "baker/samples.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace baker {

namespace {

double magnitude(StereoFrame frame) {
    return std::max(std::abs(frame.left), std::abs(frame.right));
}

void scale(StereoFrame& frame, double factor) {
    frame = {static_cast<float>(frame.left * factor), static_cast<float>(frame.right * factor)};
}

void add(StereoFrame& sum, StereoFrame frame) {
    sum = {sum.left + frame.left, sum.right + frame.right};
}

} // namespace

// `state` carries over what earlier samples add to the next two outputs.
double Ear::Biquad::operator()(double in) {
    const double out = b[0] * in + state[0];
    state = {b[1] * in - a[0] * out + state[1], b[2] * in - a[1] * out};
    return out;
}

double Ear::power(double sample) {
    return std::pow(highPass(shelf(sample)), 2);
}

namespace {

// Gains climb from 0 at `first` towards 1. Given a reverse iterator, it fades out the end instead.
void fadeIn(auto first, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        scale(first[i], std::pow(std::sin(std::numbers::pi / 2 * i / length), 2));
}

} // namespace

std::size_t framesIn(double seconds) {
    return std::lround(seconds * sampleRate);
}

double fromDecibels(double decibels) {
    return std::pow(10, decibels / 20);
}

std::string_view bytesOf(const Samples& samples) {
    return {reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(StereoFrame)};
}

Samples samplesFrom(std::string_view bytes) {
    Samples samples(bytes.size() / sizeof(StereoFrame));
    bytes.copy(reinterpret_cast<char*>(samples.data()), bytesOf(samples).size());
    return samples;
}

double peakOf(const Samples& samples) {
    double peak = 0;
    for (const StereoFrame frame : samples)
        peak = std::max(peak, magnitude(frame));
    return peak;
}

double loudnessOf(const Samples& samples) {
    std::vector<double> window(framesIn(0.2));
    Ear left, right;
    double energy = 0, most = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // `window` is a ring of the latest 8820 powers and `energy` their running sum: the oldest
        // leaves as the newest enters.
        double& power = window[i % window.size()];
        energy -= power;
        power = left.power(samples[i].left) + right.power(samples[i].right);
        energy += power;
        most = std::max(most, energy);
    }
    // Dividing by the full window makes a shorter sound count as quieter. Silence gives minus
    // infinity.
    return -0.691 + 10 * std::log10(most / window.size());
}

void amplify(Samples& samples, double factor) {
    for (StereoFrame& frame : samples)
        scale(frame, factor);
}

void mixInto(Samples& mix, const Samples& layer) {
    mix.resize(std::max(mix.size(), layer.size()));
    for (std::size_t i = 0; i < layer.size(); ++i)
        add(mix[i], layer[i]);
}

void trim(Samples& samples) {
    const double floor = peakOf(samples) * fromDecibels(-54);
    const auto audible = [floor](StereoFrame frame) { return magnitude(frame) > floor; };
    // The base of the reverse iterator is just past the last audible frame. In pure silence
    // nothing is above the floor of 0, so everything goes.
    samples.erase(std::find_if(samples.rbegin(), samples.rend(), audible).base(), samples.end());
    samples.erase(samples.begin(), std::ranges::find_if(samples, audible));
}

void fadeEnds(Samples& samples, double secondsIn, double secondsOut) {
    // At most a quarter, so that the two fades cannot overlap in a short sound.
    fadeIn(samples.begin(), std::min(framesIn(secondsIn), samples.size() / 4));
    fadeIn(samples.rbegin(), std::min(framesIn(secondsOut), samples.size() / 4));
}

// `length` must not be 0. With a length of 100, frame 205 is added to frame 5; shorter samples are
// padded with silence.
void fold(Samples& samples, std::size_t length) {
    for (std::size_t i = length; i < samples.size(); ++i)
        add(samples[i % length], samples[i]);
    samples.resize(length);
}

} // namespace baker
