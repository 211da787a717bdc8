#include "scenes/parentCorner/parent_corner_scenes.hpp"

#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "scenes/parentCorner/pop_parent_menu.hpp"
#include "scenes/parentCorner/scene_about.hpp"

namespace quillo {

void defineParentCornerScenes(App& app) {
    defineScreen<SceneAboutController>(app, sceneNames::about, sceneAboutView());
    defineScreen<PopParentMenuController>(app, sceneNames::popParentMenu, popParentMenuView());
    defineSupportScenes(app);
}

} // namespace quillo
