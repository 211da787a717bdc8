#pragma once

#include "activities/castle/castle.hpp"
#include "application/scene_names.hpp"
#include "metagame/metagame_scene.hpp"
#include "support/fake_service.hpp"
#include "support/game.hpp"

#include <gmock/gmock.h>

namespace support {

/// The whole app in the hub, with the castle a tap away; analytics stays in its queue.
class CastlePlay : public testing::Test {
protected:
    explicit CastlePlay(quillo::Settings settings = {}, DriverOptions options = {});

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
    /// The actions of the queued analytics records.
    std::vector<std::string> actions();
    std::vector<nlohmann::json> records();

    FakeService analyticsService;
    Game game;
    quillo::castle::Castle* castle = nullptr;
};

} // namespace support
