/*
 * Registers the sign-in and reset-password popups, each as a controller type tied to a scene name
 * and a view built on the spot.
 */
#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "scenes/entry/entry_scenes.hpp"
#include "scenes/entry/pop_reset_password.hpp"
#include "scenes/entry/pop_sign_in.hpp"

namespace quillo {

void defineSignInScenes(App& app) {
    defineScreen<PopSignInController>(app, sceneNames::popSignIn, popSignInView());
    defineScreen<PopResetPasswordController>(app, sceneNames::popResetPassword, popResetPasswordView());
}

} // namespace quillo
