#pragma once

#include "activities/common/level_activity.hpp"
#include "application/scene_names.hpp"
#include "metagame/metagame_scene.hpp"
#include "support/fake_service.hpp"
#include "support/game.hpp"

#include <gmock/gmock.h>

namespace support {

/// The whole app on a blank title screen, its analytics kept in the queue, with the games a step away.
class ActivityPlay : public testing::Test {
protected:
    explicit ActivityPlay(quillo::Settings settings = {}, DriverOptions options = {});

    /// Into the hub, which opens the game at once; returns when its first level is under way.
    template <class Activity>
    Activity& enterHub(const std::string& key, Activity*& entered) {
        game.app.appController.forwardAction(
            {.gotoScene = quillo::sceneNames::metagame, .params = quillo::MetagameParams{key}});
        EXPECT_TRUE(game.advanceUntil([&] {
            entered = dynamic_cast<Activity*>(game.scenes.activities.load(key));
            return entered && entered->rootGroup() && entered->isLevelRunning() && game.overlay().empty();
        }));
        return *entered;
    }

    /// The queued analytics records of one activity, in their order.
    std::vector<nlohmann::json> records(const std::string& activity);

    /// What a game could leave behind when it has gone.
    struct Traces {
        std::size_t pending; ///< Timers and transitions.
        std::size_t views;   ///< Registered skeleton views.
        std::size_t nodes;   ///< Display objects.
        friend bool operator==(const Traces&, const Traces&) = default;
    };
    Traces traces();

    FakeService analyticsService;
    Game game;
};

} // namespace support
