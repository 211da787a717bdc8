#pragma once

namespace quillo {

class App;

/// What a family meets before play: the title with its kid picker and gate, the welcome, the sign-up, the
/// sign-in and the password reset.
void defineEntryScenes(App& app);

void defineTitleScenes(App& app);
void defineSignUpScenes(App& app);
void defineSignInScenes(App& app);

} // namespace quillo
