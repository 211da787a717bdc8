#pragma once

namespace quillo {

class App;

/// The about screen and the parents' menu, and with them the screens that `defineSupportScenes` defines.
void defineParentCornerScenes(App& app);

/// The sibling-editions and support screens.
void defineSupportScenes(App& app);

} // namespace quillo
