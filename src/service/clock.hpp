#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace service {

/// The time the service goes by; tests turn it.
using Clock = std::function<std::chrono::system_clock::time_point()>;

std::int64_t unixSeconds(std::chrono::system_clock::time_point time);

/// The calendar year in UTC, which is close enough for a birth year.
int yearOf(std::chrono::system_clock::time_point time);

} // namespace service
