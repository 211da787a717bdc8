#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quillo {
class Logger;
}

namespace quillo::pitchy {

/// Positions are fractions of the content's width and height.
struct CharacterPlacement {
    double x = 0;
    double y = 0;
    int cohort = 1;
    std::optional<int> facingSign; ///< Either way, at random, when absent.
    bool stationary = false;
    int order = 0; ///< Ordering layouts only.
};

struct IslandPlacement {
    double x = 0;
    double y = 0;
    int id = 1;
    int order = 0;  ///< Ordering layouts only.
    int height = 0; ///< Ordering layouts only: the step of its picture.
};

struct HandObjects {
    int character = 1;
    int socket = 1;
};

/// One screen: its characters and islands, its kind, and how its tutorial hints run.
struct Layout {
    std::vector<CharacterPlacement> characters;
    std::vector<IslandPlacement> sockets;
    bool melody = false;
    bool ordering = false;
    bool flipX = false;
    bool flipY = false;
    std::optional<HandObjects> handObjects;
    int handDelay = 0;
    bool showSpotlight = false;
    std::vector<int> spotlightIndices;
    std::optional<int> hintInterval;
    std::optional<int> hintDelay;
};

using LayoutTable = std::map<std::string, Layout, std::less<>>;

const LayoutTable& levelsStandard();
const LayoutTable& levelsMelody();
const LayoutTable& levelsOrdering();

/// A layout, and the notes that its cohorts sing: entry k for cohort k.
struct TrialRecord {
    std::string level;
    std::vector<int> cohorts;
};

/// The 51 levels, each with one or two trials.
const std::vector<std::vector<TrialRecord>>& trials();

/// Every layout by name, from the three tables; on a clash the earlier table's record stays, and it is
/// logged.
using MergedLayouts = std::map<std::string, const Layout*, std::less<>>;
void addLevels(MergedLayouts& merged, const LayoutTable& table, Logger& logger);
MergedLayouts mergeLayouts(Logger& logger);

/// The lines that describe every trial to a developer: its kind, the interval between its first two notes,
/// and by cohort how many characters sing and which note.
std::vector<std::string> levelSettingsReport(const MergedLayouts& merged);

} // namespace quillo::pitchy
