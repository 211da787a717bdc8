#include "scenes/game_scenes.hpp"

#include "scenes/common/common_scenes.hpp"

namespace quillo {

GameScenes::GameScenes(App& app) : activities(app), metagame(app, activities) {
    defineCommonScenes(app);
    metagame::defineMetagame(metagame);
}

} // namespace quillo
