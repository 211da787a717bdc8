/*
 * Judges one group of islands after a singer is seated: a group with an empty island is turned
 * away first, which makes it valid to read every seat's note afterwards, and then the ordering
 * rule or the one-note rule decides.
 */
#include "activities/pitchy/group_check.hpp"

#include <algorithm>

namespace quillo::pitchy {

GroupCheck checkGroup(const std::vector<GroupSeat>& group, const std::vector<SingerNote>& singers,
                      bool ordering, int placedCohort) {
    const bool full =
        std::ranges::all_of(group, [](const GroupSeat& seat) { return seat.cohort.has_value(); });
    if (!full)
        return {.full = false, .solved = false};
    if (ordering) {
        const auto noteOfOrder = [&](int order) {
            const auto found = std::ranges::find(singers, order, &SingerNote::order);
            return found == singers.end() ? -1 : found->cohort;
        };
        return {.full = true, .solved = std::ranges::all_of(group, [&](const GroupSeat& seat) {
                                  return *seat.cohort == noteOfOrder(seat.order);
                              })};
    }
    const bool oneNote =
        std::ranges::all_of(group, [&](const GroupSeat& seat) { return *seat.cohort == placedCohort; });
    // Singers outside the group count too: with two islands both holding note 5 and a third singer
    // of note 5 in the water, 3 is not 2 and the group stays unsolved.
    const auto ofNote = std::ranges::count(singers, placedCohort, &SingerNote::cohort);
    return {.full = true, .solved = oneNote && ofNote == static_cast<std::ptrdiff_t>(group.size())};
}

} // namespace quillo::pitchy
