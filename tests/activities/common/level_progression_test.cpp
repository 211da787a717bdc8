/*
 * Checks the arithmetic of progression with no game running. nextLevel() turns a level, its play
 * count and a measure of the play into the level that follows, under an AdaptiveRule;
 * chooseLevel() holds a wanted level within a table and picks the trial and play count to go with
 * it.
 */
#include "activities/common/level_progression.hpp"

#include <gmock/gmock.h>

#include <limits>
#include <set>

namespace {

using namespace quillo;
using namespace testing;

// The measure when there was nothing to measure. It lies above each finite bound, so it passes,
// and it skips a level wherever the rule permits skipping.
constexpr double none = std::numeric_limits<double>::infinity();

const AdaptiveRule castle{.failureBound = 0.8,
                          .skipBound = 0.9,
                          .firstAdaptiveLevel = 3,
                          .lastSkipLevel = 6,
                          .levelCount = 15,
                          .restartLevel = 6};
// With skipAtBound the bound itself is enough: level 10 with a measure of 3.0 leads to 12.
const AdaptiveRule colouring{.failureBound = 1,
                             .skipBound = 3,
                             .skipAtBound = true,
                             .firstAdaptiveLevel = 4,
                             .lastSkipLevel = 22,
                             .levelCount = 45,
                             .restartLevel = 20};

struct NextLevelCase {
    const AdaptiveRule* rule;
    int level;
    int playCount;
    double measure;
    int expected;
    const char* why;
};

TEST(LevelProgression, TheNextLevelFollowsTheMeasure) {
    const NextLevelCase cases[] = {
        {&castle, 3, 1, 0.7, 3, "failed on the first play: again"},
        {&castle, 3, 2, 0.7, 2, "failed on the replay: one back"},
        {&castle, 3, 2, 0.85, 4, "passed on the replay"},
        {&castle, 3, 1, 0.95, 5, "fewer than a tenth tapped: skip"},
        {&castle, 3, 1, 0.9, 4, "the skip bound itself is no skip"},
        {&castle, 3, 1, 0.8, 4, "the failure bound itself passes"},
        {&castle, 6, 1, none, 8, "no balloon crab shown: skip"},
        {&castle, 7, 1, none, 8, "beyond the skip range"},
        {&castle, 1, 3, 0.0, 2, "levels below the adaptive range always go up"},
        {&castle, 2, 1, none, 3, "no skip below the adaptive range"},
        {&castle, 15, 1, 1.0, 6, "after the last: the restart level"},
        {&castle, 15, 2, 0.5, 14, "the last failed twice"},
        {&castle, 14, 1, 1.0, 15, ""},
        {&colouring, 4, 1, 0.5, 4, ""},
        {&colouring, 4, 2, 0.5, 3, ""},
        {&colouring, 10, 1, 3.0, 12, "the colouring skip includes its bound"},
        {&colouring, 22, 1, none, 24, ""},
        {&colouring, 23, 1, none, 24, ""},
        {&colouring, 3, 2, 0.0, 4, ""},
        {&colouring, 45, 1, 1.0, 20, ""},
    };
    for (const NextLevelCase& c : cases)
        EXPECT_EQ(nextLevel(*c.rule, c.level, c.playCount, c.measure), c.expected)
            << "level " << c.level << ", play " << c.playCount << ", measure " << c.measure << ": " << c.why;

    // The last argument rules out the skip, so the 0.95 that led from 3 to 5 in the table now
    // leads to 4.
    EXPECT_EQ(nextLevel(castle, 3, 1, 0.95, false), 4) << "a skip that the game forbids";
    // A second failure goes one level back, which from level 1 would be 0.
    const AdaptiveRule fromOne{.failureBound = 0.8, .firstAdaptiveLevel = 1, .levelCount = 5};
    EXPECT_EQ(nextLevel(fromOne, 1, 2, 0.1), 1) << "never below the first level";
}

TEST(LevelProgression, LevelsAndTrialsAreClampedAndTrialsVary) {
    const LevelTable levels = makeLevelTable({1, 2, 3});
    EXPECT_THAT(levels,
                ElementsAre(ElementsAre("1_1"), ElementsAre("2_1", "2_2"), ElementsAre("3_1", "3_2", "3_3")));
    engine::Random random(7);

    for (const int stored : {0, -5, 1})
        EXPECT_EQ(chooseLevel(levels, stored, {}, {}, {}, 0, random).level, 1);
    EXPECT_EQ(chooseLevel(levels, 1000000000, {}, {}, {}, 0, random).level, 3);

    // A trial asked for by number is clamped like the level: 9 becomes 3, the last trial of level
    // 3, and -1 becomes 1.
    const LevelChoice given = chooseLevel(levels, 3, 9, {}, {}, 0, random);
    EXPECT_EQ(given.trial, 3);
    EXPECT_EQ(chooseLevel(levels, 3, -1, {}, {}, 0, random).trial, 1);

    // Replays count up and avoid the trial just played; a new level starts the count again.
    for (int i = 0; i < 20; ++i) {
        // The arguments after the empty trial are the level, trial and play count of the last
        // play. Trials are drawn at random, so the checks are repeated; with trial 1 just played,
        // a level of two trials leaves only 2.
        EXPECT_EQ(chooseLevel(levels, 2, {}, 2, 1, 1, random).trial, 2);
        EXPECT_EQ(chooseLevel(levels, 1, {}, 1, 1, 4, random).trial, 1) << "a one-trial level";
        EXPECT_NE(chooseLevel(levels, 3, {}, 3, 2, 1, random).trial, 2);
    }
    EXPECT_EQ(chooseLevel(levels, 2, {}, 2, 1, 1, random).playCount, 2);
    const LevelChoice moved = chooseLevel(levels, 3, {}, 2, 1, 5, random);
    // The count of 5 belonged to level 2 and is not carried over to level 3.
    EXPECT_EQ(moved.playCount, 1);

    std::set<int> drawn;
    // Trial 1 was last played on level 2, so it must not be barred on level 3. Sixty draws give
    // each of the three trials ample chance to appear.
    for (int i = 0; i < 60; ++i)
        drawn.insert(chooseLevel(levels, 3, {}, 2, 1, 1, random).trial);
    EXPECT_THAT(drawn, ElementsAre(1, 2, 3)) << "a new level draws from all of its trials";
}

} // namespace
