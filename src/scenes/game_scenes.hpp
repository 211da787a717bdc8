#pragma once

#include "activities/common/activity.hpp"
#include "metagame/metagame_scene.hpp"

namespace quillo {

/// Every screen, popup and activity of the game, made known to the app. It lives as long as the app.
class GameScenes {
public:
    explicit GameScenes(App& app);

    Activities activities;
    metagame::MetagameModule metagame;
};

} // namespace quillo
