#pragma once

#include <chrono>
#include <functional>

namespace engine {

using namespace std::chrono_literals;

/// Milliseconds, with fractions. Moments are durations since the app started.
using Duration = std::chrono::duration<double, std::milli>;
using Seconds = std::chrono::duration<double>;

using Callback = std::function<void()>;

} // namespace engine
