/*
 * Converts wall time to seconds and local text, and checks that a birth month is plausible. The
 * overload for typed text parses both parts and hands them to the numeric one.
 */
#include "lib/utils/time_util.hpp"

#include "lib/utils/string_util.hpp"

#include <array>
#include <cmath>
#include <ctime>

namespace quillo {
namespace {

// Leap days are left out: 200 times 365 is 73,000 days.
constexpr std::chrono::seconds greatestAge = std::chrono::days(200 * 365);
constexpr int lastYear = 9999;

std::optional<int> calendarNumber(std::string_view text) {
    const auto number = textToNumber(text);
    // The size limit also keeps the cast to `int` in range. "5.0" passes as 5, "5.5" does not.
    if (!number || *number != std::trunc(*number) || std::abs(*number) > lastYear)
        return std::nullopt;
    return static_cast<int>(*number);
}

} // namespace

std::int64_t unixSeconds(WallTime time) {
    // Rounds down before 1970 too: half a second earlier gives -1, not 0.
    return std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::string formatLocalTime(WallTime time, const char* format) {
    const std::time_t seconds = unixSeconds(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::array<char, 128> text;
    // `strftime` returns 0 when the result does not fit the buffer, which makes an empty string.
    return {text.data(), std::strftime(text.data(), text.size(), format, &local)};
}

bool isValidAge(int month, int year, WallTime now) {
    if (month < 1 || month > 12 || year < 1 || year > lastYear)
        return false;

    // `tm` counts months from 0 and years from 1900, so March 2010 is 2 and 110. The -1 lets
    // `mktime` work out daylight saving time.
    std::tm noon{.tm_hour = 12, .tm_mday = 1, .tm_mon = month - 1, .tm_year = year - 1900, .tm_isdst = -1};
    const std::time_t birth = std::mktime(&noon);
    const std::int64_t age = unixSeconds(now) - birth;
    return birth != -1 && age >= 0 && age <= greatestAge.count();
}

bool isValidAge(std::string_view month, std::string_view year, WallTime now) {
    const auto monthNumber = calendarNumber(month);
    const auto yearNumber = calendarNumber(year);
    return monthNumber && yearNumber && isValidAge(*monthNumber, *yearNumber, now);
}

} // namespace quillo
