#pragma once

#include <optional>
#include <vector>

namespace quillo::pitchy {

/// One island of a group: its rank, and the note of the singer on it, if one is.
struct GroupSeat {
    int order = 0;
    std::optional<int> cohort;
};

/// A singer of the level: its note and its rank.
struct SingerNote {
    int cohort = 1;
    int order = 0;
};

struct GroupCheck {
    bool full = false;
    bool solved = false;
};

/// Whether a group is full, and whether it is solved. In an ordering level each island holds the note of its
/// rank, so two ranks that sing one note may swap; the note of a rank is that of the first singer of the
/// rank. Otherwise every island holds the note of the singer just placed, and no singer of that note is
/// elsewhere.
GroupCheck checkGroup(const std::vector<GroupSeat>& group, const std::vector<SingerNote>& singers,
                      bool ordering, int placedCohort);

} // namespace quillo::pitchy
