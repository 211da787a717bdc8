/*
 * Subscribes to testsRequested on construction; if the text reload throws, the screenshot tour is
 * not started.
 */
#include "devtools/app_test.hpp"

#include "application/app.hpp"

namespace quillo::devtools {

AppTest::AppTest(App& app) : unit(app), localeScreenShots(app), scope_(app.engine.scheduler) {
    scope_.on(app.testsRequested, [this] { start(); });
}

void AppTest::start() {
    unit.start();
    localeScreenShots.start();
}

} // namespace quillo::devtools
