#pragma once

#include <cstdint>
#include <iterator>

namespace engine {

/// Uniform random numbers that are the same on every platform for a given seed, which the standard
/// library's distributions are not.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : state_(seed) {}

    void seed(std::uint64_t seed) { state_ = seed; }

    /// A whole number from `low` to `high`, both included.
    int between(int low, int high);

    /// A real number in [0, 1).
    double fraction();

    /// A real number in [low, high).
    double within(double low, double high) { return low + (high - low) * fraction(); }

    /// One element of a list that is not empty.
    template <class List>
    decltype(auto) pick(List& list) {
        return list[between(0, static_cast<int>(std::size(list)) - 1)];
    }

private:
    std::uint64_t next();

    std::uint64_t state_;
};

} // namespace engine
