/*
 * Registers the about and account screens, the parents' menu and the popup that edits a child.
 */
#include "scenes/parentCorner/parent_corner_scenes.hpp"

#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "scenes/parentCorner/pop_edit_kid.hpp"
#include "scenes/parentCorner/pop_parent_menu.hpp"
#include "scenes/parentCorner/scene_about.hpp"
#include "scenes/parentCorner/scene_account.hpp"

namespace quillo {

void defineParentCornerScenes(App& app) {
    defineScreen<SceneAboutController>(app, sceneNames::about, sceneAboutView());
    defineScreen<PopParentMenuController>(app, sceneNames::popParentMenu, popParentMenuView());
    defineScreen<SceneAccountController>(app, sceneNames::account, sceneAccountView());
    defineScreen<PopEditKidController>(app, sceneNames::popEditKid, popEditKidView());
    // The sibling-editions and support screens join through this call, so a caller of
    // defineParentCornerScenes need not define them separately.
    defineSupportScenes(app);
}

} // namespace quillo
