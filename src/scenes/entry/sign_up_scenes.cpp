/*
 * Registers the welcome screen, the two sign-up steps and the help popups for single form fields.
 */
#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "scenes/entry/entry_scenes.hpp"
#include "scenes/entry/pop_field_help.hpp"
#include "scenes/entry/scene_add_kid.hpp"
#include "scenes/entry/scene_create_account.hpp"
#include "scenes/entry/scene_welcome.hpp"

namespace quillo {

void defineSignUpScenes(App& app) {
    defineScreen<SceneWelcomeController>(app, sceneNames::welcome, sceneWelcomeView());
    defineScreen<SceneCreateAccountController>(app, sceneNames::createAccount, sceneCreateAccountView());
    defineScreen<SceneAddKidController>(app, sceneNames::addKid, sceneAddKidView());
    // The three help popups share one controller type and differ only in scene name and in the
    // fieldHelp entry their view is built from. A further help popup needs just another such pair,
    // with a scene name of its own.
    defineScreen<PopFieldHelpController>(app, sceneNames::popEmailDetail, popFieldHelpView(fieldHelp::email));
    defineScreen<PopFieldHelpController>(app, sceneNames::popParentAgeDetail,
                                         popFieldHelpView(fieldHelp::parentAge));
    defineScreen<PopFieldHelpController>(app, sceneNames::popBirthdateDetail,
                                         popFieldHelpView(fieldHelp::birthdate));
}

} // namespace quillo
