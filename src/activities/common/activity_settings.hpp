#pragma once

#include "engine/core/time.hpp"

namespace quillo {

using namespace std::chrono_literals;

/// What the three games share.
struct ActivitySettings {
    /// Play time after which a won level leads to the finale instead of the next level.
    engine::Duration activityTime = 240000ms;
};

} // namespace quillo
