/*
 * Makes the screens, the activities and the metagame known to the app in a single constructor.
 */
#include "scenes/game_scenes.hpp"

#include "activities/castle/castle.hpp"
#include "activities/fishy/fishy.hpp"
#include "activities/pitchy/pitchy.hpp"
#include "application/app.hpp"
#include "scenes/common/common_scenes.hpp"
#include "scenes/entry/entry_scenes.hpp"
#include "scenes/parentCorner/parent_corner_scenes.hpp"

namespace quillo {

// Members are built in the order of their declaration, so activities must stay declared before
// metagame, which receives it.
GameScenes::GameScenes(App& app) : activities(app), metagame(app, activities) {
    defineCommonScenes(app);
    defineEntryScenes(app);
    defineParentCornerScenes(app);
    // An activity is registered as a factory under a key from the settings; registering builds no
    // activity here.
    activities.define(app.settings().activityKeys.castle,
                      [](App& game) { return std::make_unique<castle::Castle>(game); });
    activities.define(app.settings().activityKeys.fishy,
                      [](App& game) { return std::make_unique<fishy::Fishy>(game); });
    activities.define(app.settings().activityKeys.pitchy,
                      [](App& game) { return std::make_unique<pitchy::Pitchy>(game); });
    metagame::defineMetagame(metagame);
}

} // namespace quillo
