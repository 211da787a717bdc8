#pragma once

#include "engine/core/random.hpp"

#include <optional>
#include <string>
#include <vector>

namespace quillo {

/// The trials of each level, by the keys of their layouts ("4_2"); level 1 first.
using LevelTable = std::vector<std::vector<std::string>>;

/// Makes the table of keys "L_T" for the given count of trials on each level.
LevelTable makeLevelTable(const std::vector<int>& trialsPerLevel);

/// How a game adapts its next level to the measure of the level just won.
struct AdaptiveRule {
    double failureBound = 0; ///< Failed below it.
    double skipBound = 0;    ///< May skip above it, or at it with `skipAtBound`.
    bool skipAtBound = false;
    int firstAdaptiveLevel = 1; ///< Lower levels neither fail nor skip.
    int lastSkipLevel = 1;
    int levelCount = 1;
    int restartLevel = 1; ///< Follows the last level.
};

/// The level to play after `level`, the `playCount`-th play of it in a row, was won with `measure`.
/// `mayJump` lets a game forbid a skip that its rule would allow.
int nextLevel(const AdaptiveRule& rule, int level, int playCount, double measure, bool mayJump = true);

/// A level and trial to start, and the replay count that follows from it.
struct LevelChoice {
    int level = 1;
    int trial = 1;
    int playCount = 1;
};

/// Clamps the level and the trial into the table; without a trial, draws one other than the previous.
LevelChoice chooseLevel(const LevelTable& levels, int level, std::optional<int> trial,
                        std::optional<int> currentLevel, std::optional<int> previousTrial, int playCount,
                        engine::Random& random);

} // namespace quillo
