/*
 * Plays the pitch-sorting game by touch, so that a test can win a level without setting the game's
 * state itself. winLevel leads: it taps through the spotlight tour, then asks belongOn which
 * singers each group of islands should hold and moves them there with drag, aiming at perch. The
 * helpers read live state through the pitchy pointer, which starts null, so enter has to come
 * first. Waits run on the game's clock, which the driver's advance moves.
 */
#include "pitchy_play.hpp"

#include <cmath>
#include <set>

namespace support {

using namespace quillo;
using namespace quillo::pitchy;

engine::Vec2 PitchyPlay::perch(const Island& island) const {
    return {island.x, island.y + island.perchOffset};
}

void PitchyPlay::drag(const Singer& character, engine::Vec2 to, engine::TouchId finger) {
    // Where a finger takes this one and no other.
    const engine::Vec2 at = character.view->position();
    engine::Vec2 press = at;
    // Singers may overlap, so the centre can answer with a neighbour. Reach 0 tries the centre
    // itself, then come rings of 16 points, 22.5 degrees apart: reach 60, step 4 gives (x, y +
    // 60). If no point answers with this singer, the press stays at the centre.
    for (const double reach : {0.0, 60.0, 120.0, 150.0})
        for (int step = 0; step < 16; ++step) {
            const double angle = step * M_PI / 8;
            const engine::Vec2 candidate{at.x + reach * std::cos(angle), at.y + reach * std::sin(angle)};
            if (pitchy->getCharacterAt(candidate, 160) == &character) {
                press = candidate;
                goto found;
            }
        }
found:
    game.press(press, finger);
    game.advance();
    game.slide(to, 200ms, finger);
    game.lift(finger);
    game.advance();
}

bool PitchyPlay::followTheSpotlight() {
    const engine::Duration end = game.engine().scheduler.now() + 20s;
    while (pitchy->isSpotlightActive()) {
        if (game.engine().scheduler.now() > end)
            return false;
        // Stays null while no singer is lit; the loop then just lets 100 ms pass and looks again,
        // until the 20 s are up.
        const Singer* lit = nullptr;
        for (const auto& character : pitchy->characters())
            if (character->inSpotlight)
                lit = character.get();
        if (lit && pitchy->isInputEnabled())
            game.tap(lit->view->position());
        game.advance(100ms);
    }
    return true;
}

std::vector<const Singer*> PitchyPlay::belongOn(const std::vector<Island*>& group) const {
    const auto& characters = pitchy->characters();
    std::vector<const Singer*> wanted;
    // Ranked levels: the result follows the islands, so ranks 3, 1, 2 in the group give singers 3,
    // 1, 2.
    if (pitchy->layout()->ordering) {
        for (const Island* island : group)
            for (const auto& character : characters)
                if (character->order == island->order)
                    wanted.push_back(character.get());
        return wanted;
    }
    // The note whose count matches the group's size and that no other group of that size has taken.
    std::map<int, int> counts;
    for (const auto& character : characters)
        ++counts[character->cohort];
    std::set<int> taken;
    for (const auto& island : pitchy->sockets())
        if (island && island->id != group.front()->id && island->character && !island->character->touchable)
            taken.insert(island->character->cohort);
    // A singer here that can no longer be touched means the group is solved; the empty answer
    // makes winLevel pass over it.
    for (const Island* island : group)
        if (island->character && !island->character->touchable)
            return {};
    // A stationary member settles the note.
    for (const Island* island : group)
        if (island->character && island->character->stationary) {
            for (const auto& character : characters)
                if (character->cohort == island->character->cohort)
                    wanted.push_back(character.get());
            return wanted;
        }
    // The map runs from the lowest note up: with counts {4: 2, 7: 2, 9: 3}, a group of two and
    // note 4 taken, note 7 is chosen.
    for (const auto& [note, count] : counts)
        if (count == static_cast<int>(group.size()) && !taken.contains(note)) {
            // Not a note whose characters stand on another group already.
            bool elsewhere = false;
            for (const auto& island : pitchy->sockets())
                if (island && island->id != group.front()->id && island->character &&
                    island->character->cohort == note && island->character->stationary)
                    elsewhere = true;
            if (elsewhere)
                continue;
            for (const auto& character : characters)
                if (character->cohort == note)
                    wanted.push_back(character.get());
            return wanted;
        }
    return wanted;
}

bool PitchyPlay::winLevel() {
    if (!followTheSpotlight())
        return false;
    game.advance(100ms);
    std::set<int> ids;
    for (const auto& island : pitchy->sockets())
        ids.insert(island->id);
    for (const int id : ids) {
        const std::vector<Island*> group = pitchy->getSocketsWithId(id);
        // Asked afresh for each group, because the groups filled before it change which notes are
        // taken.
        const auto wanted = belongOn(group);
        for (std::size_t i = 0; i < group.size() && i < wanted.size(); ++i) {
            const Singer& character = *wanted[i];
            if (character.stationary || !character.touchable)
                continue;
            // To the first island of the group that holds none of those that belong there.
            for (Island* island : group) {
                // With ranks, a wanted singer on the wrong island of its own group does not count
                // as placed.
                const bool belongs =
                    island->character && std::ranges::find(wanted, island->character.get()) != wanted.end() &&
                    (!pitchy->layout()->ordering || island->character->order == island->order);
                if (belongs)
                    continue;
                if (island->character) {
                    // Someone else's: take it off into open water first.
                    drag(*island->character, {1024, 140});
                    game.advance(400ms);
                }
                drag(character, perch(*island));
                game.advance(400ms);
                break;
            }
        }
    }
    return game.advanceUntil(
        [&] {
            // Both must hold within 5 s, or the level counts as not won.
            return !pitchy->isInputEnabled() &&
                   std::ranges::all_of(pitchy->characters(), [](const auto& c) { return !c->touchable; });
        },
        5s);
}

} // namespace support
