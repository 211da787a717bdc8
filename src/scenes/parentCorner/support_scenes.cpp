/*
 * Registers two screens, pairing each scene name with its controller type and a view that is built
 * at the time of this call.
 */
#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "scenes/parentCorner/parent_corner_scenes.hpp"
#include "scenes/parentCorner/scene_more_apps.hpp"
#include "scenes/parentCorner/scene_support.hpp"

namespace quillo {

void defineSupportScenes(App& app) {
    defineScreen<SceneMoreAppsController>(app, sceneNames::moreApps, sceneMoreAppsView());
    defineScreen<SceneSupportController>(app, sceneNames::support, sceneSupportView());
}

} // namespace quillo
