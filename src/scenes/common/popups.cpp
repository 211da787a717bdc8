/*
 * Registers three popups, each with its controller type, scene name and view. The views are built
 * here, so a showing's own text and callbacks arrive later, through `postShow`.
 */
#include "scenes/common/popups.hpp"

#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "scenes/common/pop_confirmation.hpp"
#include "scenes/common/pop_error.hpp"
#include "scenes/common/pop_spinner.hpp"

namespace quillo {

void definePopups(App& app) {
    defineScreen<PopConfirmationController>(app, sceneNames::popConfirmation, popConfirmationView());
    defineScreen<PopErrorController>(app, sceneNames::popError, popErrorView());
    defineScreen<PopSpinnerController>(app, sceneNames::popSpinner, popSpinnerView());
}

} // namespace quillo
