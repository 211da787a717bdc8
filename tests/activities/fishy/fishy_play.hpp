#pragma once

#include "activities/fishy/fishy.hpp"
#include "application/scene_names.hpp"
#include "metagame/metagame_scene.hpp"
#include "support/fake_service.hpp"
#include "support/game.hpp"

#include <gmock/gmock.h>

namespace support {

/// The whole app in the hub, which opens the colouring game at once; analytics stays in its queue.
class FishyPlay : public testing::Test {
protected:
    explicit FishyPlay(quillo::Settings settings = {}, DriverOptions options = {});

    quillo::fishy::Fishy& enter();

    /// Paints over every sample point of a sleeping creature with one finger, lifting it wherever an awake
    /// creature is in the way. Returns once all of them have been painted.
    void paint(const quillo::fishy::Creature& creature, engine::TouchId finger = 0);
    /// Paints a creature until it is awake; false when it has not woken within the limit.
    bool wake(const quillo::fishy::Creature& creature, engine::Duration limit = 30s);
    /// Wakes every creature of the level, the one nearest the top left first.
    bool winLevel();
    bool isAwake(const quillo::fishy::Creature& creature) const;
    /// Whether a point lies in reach of an awake creature, where a finger would bump it.
    bool nearAnAwakeCreature(engine::Vec2 point) const;

    int storedLevel() { return game.app.appDelegate.appSaveData.getCurrentActivityLevel("fishy"); }
    std::vector<nlohmann::json> records(const std::string& activity = "fishy");

    FakeService analyticsService;
    Game game;
    quillo::fishy::Fishy* fishy = nullptr;
};

} // namespace support
