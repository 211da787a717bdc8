/*
 * Turns a system clock time into whole Unix seconds or its UTC year.
 */
#include "service/clock.hpp"

namespace service {

std::int64_t unixSeconds(std::chrono::system_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

int yearOf(std::chrono::system_clock::time_point time) {
    // Rounds down, so a time before 1970 stays in its own day.
    return static_cast<int>(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(time)).year());
}

} // namespace service
