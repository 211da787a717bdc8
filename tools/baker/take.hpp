#pragma once

#include "baker/samples.hpp"
#include "baker/sources.hpp"

namespace baker {

/// A sound as it was played, with what its source says about finishing it.
struct Take {
    Samples samples;

    /// Of its bars, or as given after `loop`; in seconds, and 0 when there is neither.
    double length = 0;
    bool loops = false;

    /// Decibels above the common loudness.
    double level = 0;
};

/// Plays a score (.abc) or a recipe (.sox); see docs/assets.md.
Take record(Sources& sources, const Path& file);

/// Brings a take to its loudness, or as near to it as it gets without clipping.
void level(Take& take);

} // namespace baker
