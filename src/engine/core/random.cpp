#include "engine/core/random.hpp"

#include <algorithm>

namespace engine {

int Random::between(int low, int high) {
    const std::int64_t first = std::min(low, high);
    const auto count = static_cast<std::uint64_t>(std::max(low, high) - first + 1);
    // With at most 2^32 outcomes from 64 bits, the remainder's bias is too small to measure.
    return static_cast<int>(first + static_cast<std::int64_t>(next() % count));
}

double Random::fraction() {
    return static_cast<double>(next() >> 11) * 0x1p-53;
}

// SplitMix64. Stored passwords depend on its exact sequence.
std::uint64_t Random::next() {
    std::uint64_t z = state_ += 0x9e3779b97f4a7c15;
    z = (z ^ z >> 30) * 0xbf58476d1ce4e5b9;
    z = (z ^ z >> 27) * 0x94d049bb133111eb;
    return z ^ z >> 31;
}

} // namespace engine
