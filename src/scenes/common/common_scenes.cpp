/*
 * Registers the intro, the white transition layer, the popups and the web dialog with the app. The
 * views passed here are built at registration, before any of these scenes is shown.
 */
#include "scenes/common/common_scenes.hpp"

#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "scenes/common/pop_activity_transition.hpp"
#include "scenes/common/popups.hpp"
#include "scenes/common/scene_intro.hpp"

namespace quillo {

void defineCommonScenes(App& app) {
    defineScreen<SceneIntroController>(app, sceneNames::intro, sceneIntroView());
    defineScreen<PopActivityTransitionController>(app, sceneNames::popActivityTransition,
                                                  popActivityTransitionView());
    definePopups(app);
    defineWebDialog(app);
}

} // namespace quillo
