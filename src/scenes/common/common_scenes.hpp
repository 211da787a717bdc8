#pragma once

namespace quillo {

class App;

/// Defines the screens and popups that serve the whole app.
void defineCommonScenes(App& app);

} // namespace quillo
