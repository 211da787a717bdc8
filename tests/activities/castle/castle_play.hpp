#pragma once

#include "activities/castle/castle.hpp"
#include "support/activity_play.hpp"

namespace support {

/// The castle, opened from the hub.
class CastlePlay : public ActivityPlay {
protected:
    using ActivityPlay::ActivityPlay;

    /// Into the hub, which opens the castle at once; returns when the castle's first level runs.
    quillo::castle::Castle& enter();
    /// Out through the hub's back key, and the hub shown again.
    void leaveThroughTheHub();

    /// A child that taps each crab that `taps` chooses, once it has risen, until the level is won.
    /// Fails the test when the level is not won within the limit, or when no column is open to crabs.
    bool play(const std::function<bool(const quillo::castle::Crab&)>& taps, engine::Duration limit = 180s);
    bool buildTheCastle() {
        return play([](const quillo::castle::Crab& crab) { return crab.isTarget; });
    }
    void tapCrab(const quillo::castle::Crab& crab);

    int storedLevel() { return game.app.appDelegate.appSaveData.getCurrentActivityLevel("castle"); }
    std::vector<nlohmann::json> records() { return ActivityPlay::records("castle"); }

    quillo::castle::Castle* castle = nullptr;
};

} // namespace support
