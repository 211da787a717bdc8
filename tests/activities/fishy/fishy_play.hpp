#pragma once

#include "activities/fishy/fishy.hpp"
#include "support/activity_play.hpp"

namespace support {

/// The colouring game, opened from the hub.
class FishyPlay : public ActivityPlay {
protected:
    using ActivityPlay::ActivityPlay;

    quillo::fishy::Fishy& enter() { return enterHub("fishy", fishy); }

    /// Paints over every sample point of a sleeping creature with one finger, lifting it wherever an awake
    /// creature is in the way. Returns once all of them have been painted, or the given share of them in the
    /// order that the finger follows.
    void paint(const quillo::fishy::Creature& creature, engine::TouchId finger = 0, double share = 1);
    /// Paints a creature until it is awake; false when it has not woken within the limit.
    bool wake(const quillo::fishy::Creature& creature, engine::Duration limit = 30s);
    /// Wakes every creature of the level, the one nearest the top left first.
    bool winLevel();
    bool isAwake(const quillo::fishy::Creature& creature) const;
    /// Whether a point lies in reach of an awake creature, where a finger would bump it.
    bool nearAnAwakeCreature(engine::Vec2 point) const;

    int storedLevel() { return game.app.appDelegate.appSaveData.getCurrentActivityLevel("fishy"); }
    std::vector<nlohmann::json> records() { return ActivityPlay::records("fishy"); }

    quillo::fishy::Fishy* fishy = nullptr;
};

} // namespace support
