/*
 * Checks the level data of the singing game, the merging of its tables and the report made from
 * them. The first test walks through every trial twice over: it reads the layout as data, then has
 * the running game build it and looks at where the characters stand. Levels, trials, cohorts and
 * the indices in layouts count from 1, while the vectors that hold them count from 0.
 */
#include "pitchy_play.hpp"

#include <set>

namespace {

using namespace quillo;
using namespace quillo::pitchy;
using namespace support;
using namespace testing;

class SingingLayouts : public PitchyPlay {};

/// Every layout, built as a level: the rules that its data keep.
TEST_F(SingingLayouts, KeepTheirRules) {
    Pitchy& game = enter();
    const engine::Bounds backButton = engine::Bounds::at({0, 0}, {260, 260});
    int layouts = 0;
    for (int level = 1; level <= static_cast<int>(trials().size()); ++level)
        for (int trial = 1; trial <= static_cast<int>(trials()[level - 1].size()); ++trial) {
            const TrialRecord& record = trials()[level - 1][trial - 1];
            SCOPED_TRACE(record.level);
            ++layouts;
            const Layout& layout = *game.mergedLayouts().at(record.level);
            // The kind of a level is told by its name, and the checks below hold the layout's
            // flags to that name.
            const bool tutorial = record.level.find("tut") != std::string::npos;
            ASSERT_EQ(layout.characters.size(), layout.sockets.size());
            for (const auto& c : layout.characters) {
                EXPECT_TRUE(c.x >= 0.11 && c.x <= 0.89 && c.y >= 0.17 && c.y <= 0.9);
                // A cohort is a place in the record's list of notes, so one beyond its size would
                // have no note to sing.
                EXPECT_LE(c.cohort, static_cast<int>(record.cohorts.size()));
                EXPECT_TRUE(tutorial || !c.stationary) << "only tutorials have stationary characters";
            }
            for (const auto& s : layout.sockets)
                EXPECT_TRUE(s.x >= 0.11 && s.x <= 0.89 && s.y >= 0.17 && s.y <= 0.9);
            EXPECT_TRUE(tutorial || (!layout.handObjects && !layout.showSpotlight));
            // Spotlight indices, like those of the hand, count from 1, so the size itself is still
            // a valid value.
            for (const int index : layout.spotlightIndices)
                EXPECT_LE(index, static_cast<int>(layout.characters.size()));
            if (layout.handObjects) {
                EXPECT_LE(layout.handObjects->character, static_cast<int>(layout.characters.size()));
                EXPECT_LE(layout.handObjects->socket, static_cast<int>(layout.sockets.size()));
            }
            EXPECT_EQ(layout.melody, record.level.find("melody") != std::string::npos);
            // The missing first letter lets both spellings match, with a capital or without.
            EXPECT_EQ(layout.ordering, record.level.find("rder") != std::string::npos);

            game.changeLevel(level, trial);
            // The local game is the activity and hides the fixture's driver of the same name,
            // hence the this.
            this->game.advance(10ms);
            std::vector<engine::Vec2> swimmers;
            for (const auto& character : game.characters()) {
                const engine::Vec2 at = character->view->position();
                if (character->stationary) {
                    // It takes no part in the distance checks, since it stands on an island and
                    // does not swim.
                    EXPECT_TRUE(character->lastSocket) << "a stationary character stands on its island";
                    continue;
                }
                EXPECT_TRUE(character->swimming) << "a swimmer starts in no island's reach";
                EXPECT_TRUE(engine::Bounds::around(at, {1, 1}).intersection(backButton).empty())
                    << "under the back button";
                // Each swimmer is held against those before it, which covers every pair once.
                for (const engine::Vec2 other : swimmers)
                    EXPECT_GE(std::hypot(at.x - other.x, at.y - other.y), Pitchy::idleNeighbourRadius)
                        << "on another character";
                swimmers.push_back(at);
            }
            if (layout.ordering) {
                // A set drops repeats, so equal sizes mean that no two islands share a rank. An
                // ordered level has a single group, with id 1.
                std::set<int> orders;
                for (const auto& s : layout.sockets) {
                    orders.insert(s.order);
                    EXPECT_EQ(s.id, 1);
                }
                EXPECT_EQ(orders.size(), layout.sockets.size());
                // Goes from a rank to its singer, then through the cohort to the note. A rank that
                // no singer has gives 0.
                const auto noteOf = [&](int order) {
                    for (const auto& c : layout.characters)
                        if (c.order == order)
                            return record.cohorts.at(c.cohort - 1);
                    return 0;
                };
                for (const auto& a : layout.sockets)
                    for (const auto& b : layout.sockets) {
                        // Only a strict difference in height asks for a higher note, so islands of
                        // equal height are free of the rule.
                        if (a.height > b.height) {
                            EXPECT_GT(noteOf(a.order), noteOf(b.order)) << "a taller island, a higher note";
                        }
                    }
            } else {
                // Each group as large as one cohort, its islands side by side on one row.
                std::map<int, int> groupSizes, cohortSizes;
                for (const auto& s : layout.sockets)
                    ++groupSizes[s.id];
                for (const auto& c : layout.characters)
                    ++cohortSizes[c.cohort];
                // Sizes are compared as multisets, since group ids and cohort numbers need not
                // agree: two groups of 2 and one of 3 match cohorts of 2, 3 and 2.
                std::multiset<int> groups, cohorts;
                for (const auto& [id, size] : groupSizes)
                    groups.insert(size);
                for (const auto& [cohort, size] : cohortSizes)
                    cohorts.insert(size);
                EXPECT_EQ(groups, cohorts);
                for (const auto& a : layout.sockets)
                    for (const auto& b : layout.sockets) {
                        if (a.id == b.id) {
                            EXPECT_DOUBLE_EQ(a.y, b.y);
                        }
                    }
            }
        }
    // The three tables add up to the trials walked: 47 + 22 + 28 = 97.
    EXPECT_EQ(layouts, 97);
    EXPECT_EQ(levelsStandard().size(), 47u);
    EXPECT_EQ(levelsMelody().size(), 22u);
    EXPECT_EQ(levelsOrdering().size(), 28u);
}

TEST_F(SingingLayouts, AClashOfNamesIsLoggedAndTheEarlierKept) {
    Logger& logger = game.app.logger;
    // The message expected below is printed under this channel's name.
    logger.initChannels(std::vector<std::string>{"pitchy"});
    MergedLayouts merged;
    addLevels(merged, levelsStandard(), logger);
    // The second layout of the name differs in its melody flag, which tells afterwards which of
    // the two was kept. The new name after it shows that a clash does not stop the rest from being
    // added.
    LayoutTable clash{{"2+2_a_1", Layout{.melody = true}}, {"new", Layout{}}};
    addLevels(merged, clash, logger);
    EXPECT_FALSE(merged.at("2+2_a_1")->melody);
    EXPECT_TRUE(merged.contains("new"));
    EXPECT_THAT(game.system().printed, Contains(HasSubstr("PITCHY LEVEL ALREADY")).Times(1));
    EXPECT_THAT(game.system().printed, Contains("<pitchy>: UH OH! PITCHY LEVEL ALREADY EXISTS: 2+2_a_1"));
}

TEST_F(SingingLayouts, TheReportDescribesEveryTrial) {
    Pitchy& game = enter();
    const std::vector<std::string> lines = levelSettingsReport(game.mergedLayouts());
    // Six lines a trial: the heading, four of details and a blank one.
    ASSERT_EQ(lines.size(), 97u * 6);
    struct Case {
        std::string heading;
        std::vector<std::string> rest;
    };
    const Case cases[] = {
        {"LEVEL 1, TRIAL 1: (tut2leftToRight)",
         {"  TYPE: Normal", "  PITCH INTERVAL: -", "  CRITTER COUNT BY COHORT: 2", "  PITCHES BY COHORT: 5a",
          " "}},
        {"LEVEL 50, TRIAL 2: (order5_b_2)",
         {"  TYPE: Ordering", "  PITCH INTERVAL: 1", "  CRITTER COUNT BY COHORT: 1, 1, 1, 1, 1",
          "  PITCHES BY COHORT: 5a, 5b, 6c, 6d, 6e", " "}},
        {"LEVEL 51, TRIAL 1: (2+2+2+2melody_b_1)", {"  TYPE: Melody", "  PITCH INTERVAL: 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        const auto at = std::ranges::find(lines, c.heading);
        ASSERT_NE(at, lines.end());
        // Checked before the comparison, which would otherwise build iterators past the end of the
        // report.
        ASSERT_GE(lines.end() - at, static_cast<std::ptrdiff_t>(c.rest.size() + 1));
        // Only as many lines as the case lists are compared, so a case may give just the first
        // few.
        EXPECT_EQ(std::vector(at + 1, at + 1 + static_cast<std::ptrdiff_t>(c.rest.size())), c.rest);
    }
}

} // namespace
