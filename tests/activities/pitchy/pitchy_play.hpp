#pragma once

#include "activities/pitchy/pitchy.hpp"
#include "support/activity_play.hpp"

namespace support {

/// The pitch-sorting game, opened from the hub.
class PitchyPlay : public ActivityPlay {
protected:
    using ActivityPlay::ActivityPlay;

    quillo::pitchy::Pitchy& enter() { return enterHub("pitchy", pitchy); }
    /// Drags a character with a finger to a point, and lets go.
    void drag(const quillo::pitchy::Singer& character, engine::Vec2 to, engine::TouchId finger = 0);
    engine::Vec2 perch(const quillo::pitchy::Island& island) const;
    /// Taps the spotlighted characters in turn until the tour is over.
    bool followTheSpotlight();
    /// Puts every character where it belongs, through touches, and waits for the celebration.
    bool winLevel();
    /// The characters that belong on a group of islands, by their notes or ranks.
    std::vector<const quillo::pitchy::Singer*>
    belongOn(const std::vector<quillo::pitchy::Island*>& group) const;

    int storedLevel() { return game.app.appDelegate.appSaveData.getCurrentActivityLevel("pitchy"); }
    std::vector<nlohmann::json> records() { return ActivityPlay::records("pitchy"); }

    quillo::pitchy::Pitchy* pitchy = nullptr;
};

} // namespace support
