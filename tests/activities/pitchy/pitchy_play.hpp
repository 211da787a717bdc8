#pragma once

#include "activities/pitchy/pitchy.hpp"
#include "application/scene_names.hpp"
#include "metagame/metagame_scene.hpp"
#include "support/fake_service.hpp"
#include "support/game.hpp"

#include <gmock/gmock.h>

namespace support {

/// The whole app in the hub, which opens the pitch-sorting game at once; analytics stays in its queue.
class PitchyPlay : public testing::Test {
protected:
    explicit PitchyPlay(quillo::Settings settings = {}, DriverOptions options = {});

    quillo::pitchy::Pitchy& enter();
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
    std::vector<nlohmann::json> records(const std::string& activity = "pitchy");

    FakeService analyticsService;
    Game game;
    quillo::pitchy::Pitchy* pitchy = nullptr;
};

} // namespace support
