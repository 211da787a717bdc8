#pragma once

#include "devtools/locale_screen_shots.hpp"
#include "devtools/unit.hpp"

namespace quillo::devtools {

/// The development checks that the setting `runTests` asks for: it starts them when the app says the
/// services are up, before the first screen.
class AppTest {
public:
    explicit AppTest(App& app);

    /// The text reload, then the screenshot tour, which runs only with `localeScreenShots`.
    void start();

    Unit unit;
    LocaleScreenShots localeScreenShots;

private:
    engine::Scope scope_;
};

} // namespace quillo::devtools
