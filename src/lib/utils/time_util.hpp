#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace quillo {

using WallTime = std::chrono::system_clock::time_point;

/// Whole seconds since 1970.
std::int64_t unixSeconds(WallTime time);

/// The local date and time, by the directives of `strftime`.
std::string formatLocalTime(WallTime time, const char* format);

/// Whether noon on the first of that month is neither in the future nor more than 200 years back.
bool isValidAge(int month, int year, WallTime now);

/// The same for what was typed: anything but two whole numbers is invalid.
bool isValidAge(std::string_view month, std::string_view year, WallTime now);

} // namespace quillo
