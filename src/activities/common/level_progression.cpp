/*
 * Holds the level arithmetic without state of its own: the table of trial keys, the adaptive step
 * after a win, and the choice of level and trial to start.
 */
#include "activities/common/level_progression.hpp"

#include <algorithm>

namespace quillo {

// The counts {2, 1} give {"1_1", "1_2"} and {"2_1"}.
LevelTable makeLevelTable(const std::vector<int>& trialsPerLevel) {
    LevelTable levels;
    for (std::size_t level = 1; level <= trialsPerLevel.size(); ++level) {
        auto& trials = levels.emplace_back();
        for (int trial = 1; trial <= trialsPerLevel[level - 1]; ++trial)
            trials.push_back(std::to_string(level) + "_" + std::to_string(trial));
    }
    return levels;
}

// Failure goes before a skip. A failed level 4 is repeated after its first play and drops to 3
// from the second on. With 10 levels, a skip from 9 gives 11 and so leads to restartLevel.
int nextLevel(const AdaptiveRule& rule, int level, int playCount, double measure, bool mayJump) {
    const bool failed = measure < rule.failureBound && level >= rule.firstAdaptiveLevel;
    const bool passesSkip = rule.skipAtBound ? measure >= rule.skipBound : measure > rule.skipBound;
    const bool skips = passesSkip && level >= rule.firstAdaptiveLevel && level <= rule.lastSkipLevel;

    int next = level + 1;
    if (failed)
        next = playCount >= 2 ? level - 1 : level;
    else if (skips && mayJump)
        next = level + 2;

    if (next < 1)
        return 1;
    return next > rule.levelCount ? rule.restartLevel : next;
}

LevelChoice chooseLevel(const LevelTable& levels, int level, std::optional<int> trial,
                        std::optional<int> currentLevel, std::optional<int> previousTrial, int playCount,
                        engine::Random& random) {
    const int count = static_cast<int>(levels.size());
    LevelChoice choice;
    choice.level = std::clamp(level, 1, std::max(count, 1));
    const bool sameLevel = currentLevel == choice.level;
    choice.playCount = sameLevel ? playCount + 1 : 1;
    // A trial number from another level says nothing about this one, so it must not be excluded.
    if (!sameLevel)
        previousTrial.reset();

    const int trials = count > 0 ? static_cast<int>(levels[choice.level - 1].size()) : 1;
    if (trial) {
        choice.trial = std::clamp(*trial, 1, std::max(trials, 1));
        return choice;
    }
    std::vector<int> candidates;
    for (int candidate = 1; candidate <= trials; ++candidate)
        if (candidate != previousTrial)
            candidates.push_back(candidate);
    // With three trials and 2 played last, the draw is between 1 and 3. A level with a single
    // trial leaves no candidate on a replay and falls back to 1.
    choice.trial = candidates.empty() ? 1 : random.pick(candidates);
    return choice;
}

} // namespace quillo
