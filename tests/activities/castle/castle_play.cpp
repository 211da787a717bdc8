/*
 * Acts as the child for the fixtures built on CastlePlay. play() works in passes: each one looks
 * at the crabs on show and either taps one or lets a little time pass, until the level stops
 * running or the limit on the game's own clock is over.
 */
#include "castle_play.hpp"

namespace support {

using namespace quillo;
using namespace quillo::castle;

Castle& CastlePlay::enter() {
    return enterHub("castle", castle);
}

void CastlePlay::leaveThroughTheHub() {
    game.pressBack();
    game.advance(1500ms);
}

void CastlePlay::tapCrab(const Crab& crab) {
    game.tap(crab.view->contentBounds().centre());
}

bool CastlePlay::play(const std::function<bool(const Crab&)>& taps, engine::Duration limit) {
    const engine::Duration end = game.engine().scheduler.now() + limit;
    while (castle->isLevelRunning()) {
        if (game.engine().scheduler.now() > end) {
            ADD_FAILURE() << "level " << *castle->getLevel() << " not won in time";
            return false;
        }
        if (castle->getTopPositions(true, false).empty()) {
            ADD_FAILURE() << "every column is closed to crabs at block " << castle->nextBlockIndex()
                          << " of level " << *castle->getLevel() << "_" << *castle->getTrial();
            return false;
        }
        const double now = game.engine().scheduler.now().count();
        const Crab* chosen = nullptr;
        // The 450 ms outlast the 400 ms that a crab takes to rise. When several crabs qualify, the
        // last in the list is tapped, and the others wait for a later pass.
        for (const auto& crab : castle->crabs())
            if (crab->tappable && crab->view->isVisible && now - crab->responseTimer > 450 && taps(*crab))
                chosen = crab.get();
        if (chosen)
            tapCrab(*chosen);
        else
            game.advance();
    }
    return true;
}

} // namespace support
