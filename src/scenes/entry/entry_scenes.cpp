/*
 * Hands the app to the title, sign-up and sign-in definers, in that order.
 */
#include "scenes/entry/entry_scenes.hpp"

namespace quillo {

void defineEntryScenes(App& app) {
    defineTitleScenes(app);
    defineSignUpScenes(app);
    defineSignInScenes(app);
}

} // namespace quillo
