/*
 * Checks the time span isValidAge accepts for a month and year of birth, and how SystemTimer adds
 * up the frames of a scheduler.
 */
#include "lib/utils/system_timer.hpp"
#include "lib/utils/time_util.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

using namespace std::chrono_literals;

TEST(TimeUtil, AgeRunsFromLocalNoonOfTheFirstForTwoHundredYears) {
    // std::tm counts months from 0 and years from 1900, so this is 1 June 2024. The -1 lets mktime
    // find out about daylight saving.
    std::tm local{.tm_hour = 12, .tm_mday = 1, .tm_mon = 5, .tm_year = 124, .tm_isdst = -1};
    const WallTime noon = std::chrono::system_clock::from_time_t(std::mktime(&local));
    // 200 * 365 days of 86,400 seconds, without leap days.
    const WallTime lastMoment = noon + 6307200000s;

    EXPECT_FALSE(isValidAge("6", "2024", noon - 1s));
    EXPECT_TRUE(isValidAge("06", "2024", noon));
    EXPECT_TRUE(isValidAge(6, 2024, lastMoment));
    EXPECT_FALSE(isValidAge(6, 2024, lastMoment + 1s));
    EXPECT_TRUE(isValidAge(1, 1900, noon));

    const std::pair<const char*, const char*> odd[] = {{"13", "2020"},  {"0", "2020"}, {"", "2020"},
                                                       {"1.5", "2020"}, {"1", "20"},   {"1", "nan"},
                                                       {"1", "-1e300"}};
    for (const auto& [month, year] : odd)
        EXPECT_FALSE(isValidAge(month, year, noon)) << month << " " << year;
}

TEST(SystemTimer, FollowsFramesOnlyWhileStarted) {
    engine::Diagnostics diagnostics;
    engine::Scheduler scheduler(diagnostics);
    SystemTimer timer(scheduler);
    timer.start();
    // A second start must not count frames twice, or the total would be 1.5 s instead of 0.75 s.
    timer.start();
    scheduler.advance(500ms);
    scheduler.advance(250ms);
    timer.stop();
    scheduler.advance(1s);
    EXPECT_EQ(timer.currentTime, 0.75s);
    EXPECT_EQ(timer.deltaTime, 0.25s);
}

} // namespace
} // namespace quillo
