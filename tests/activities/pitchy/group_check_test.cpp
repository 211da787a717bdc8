/*
 * Runs checkGroup over a table of small groups and compares both of its answers, whether the group
 * is full and whether it is solved. The cases pair near misses with the solved ones, for plain
 * groups and for ordered ones.
 */
#include "activities/pitchy/group_check.hpp"

#include <gtest/gtest.h>

namespace {

using namespace quillo::pitchy;

struct GroupCase {
    // Each seat is a rank and the note of the singer on it, with nullopt for a free island. Plain
    // groups use rank 0.
    std::vector<GroupSeat> group;
    std::vector<SingerNote> singers;
    bool ordering;
    int placedCohort;
    GroupCheck expected;
    const char* why;
};

TEST(GroupCheck, SolvedOnlyByAllOfOneNoteOrByTheNotesOfTheRanks) {
    const std::vector<SingerNote> twoAndTwo{{1, 0}, {1, 0}, {2, 0}, {2, 0}};
    // Two ranks share note 4, so an ordered group may hold equal notes. A seat of rank 4 matches
    // no singer and can never be solved.
    const std::vector<SingerNote> ranks{{4, 1}, {4, 2}, {6, 3}};
    const GroupCase cases[] = {
        {{{0, 1}, {0, std::nullopt}}, twoAndTwo, false, 1, {false, false}, "a free island: never solved"},
        {{{0, 1}, {0, 1}}, twoAndTwo, false, 1, {true, true}, "both of the note"},
        {{{0, 1}, {0, 2}}, twoAndTwo, false, 1, {true, false}, "two notes"},
        {{{0, 2}, {0, 2}}, twoAndTwo, false, 1, {true, false}, "of one note, but not the note just placed"},
        {{{0, 1}, {0, 1}}, {{1, 0}, {1, 0}, {1, 0}}, false, 1, {true, false}, "one of the note is elsewhere"},
        {{{1, 4}, {2, 4}, {3, 6}}, ranks, true, 6, {true, true}, "each rank its note"},
        {{{1, 6}, {2, 4}, {3, 4}}, ranks, true, 4, {true, false}, "ranks out of order"},
        {{{1, std::nullopt}, {2, 4}, {3, 6}}, ranks, true, 4, {false, false}, "ordering, a free island"},
        {{{1, 4}, {2, 4}, {4, 6}}, ranks, true, 6, {true, false}, "a rank no singer has"},
    };
    for (const GroupCase& c : cases) {
        const GroupCheck check = checkGroup(c.group, c.singers, c.ordering, c.placedCohort);
        // Checked apart from solved, since a full group may still be wrong.
        EXPECT_EQ(check.full, c.expected.full) << c.why;
        EXPECT_EQ(check.solved, c.expected.solved) << c.why;
    }
}

} // namespace
