/*
 * Registers a benchmark for each screen in the list and measures finished frames on it. The static
 * initialiser at the end runs before main and hands every entry to showing. There a game is signed
 * in with two children, started, sent from the title to the wanted screen and given its popup, if
 * it has one, before anything is measured. The order counts: the settings must be complete before
 * the game is built, and the sign-in and the children come before start.
 */
#include "application/scene_names.hpp"
#include "floors.hpp"
#include "support/game.hpp"

namespace bench {
namespace {

using namespace std::chrono_literals;
namespace names = quillo::sceneNames;

/// A screen, or a popup over the title screen.
struct Shown {
    const char* label;
    std::string screen;
    // Empty when no popup is wanted; showing then compares the current scene, not the overlay,
    // with the expected name.
    std::string overlay;
};

const std::vector<Shown>& everyScreen() {
    static const std::vector<Shown> screens{
        {"title", names::title, ""},
        {"welcome", names::welcome, ""},
        {"createAccount", names::createAccount, ""},
        {"emailDetail", names::createAccount, names::popEmailDetail},
        {"parentAgeDetail", names::createAccount, names::popParentAgeDetail},
        {"addKid", names::addKid, ""},
        {"birthdateDetail", names::addKid, names::popBirthdateDetail},
        {"signIn", names::title, names::popSignIn},
        {"resetPassword", names::title, names::popResetPassword},
        {"kidPicker", names::title, names::popKidPicker},
        {"mathGate", names::title, names::popMathGate},
        {"hub", names::metagame, ""},
        {"parentMenu", names::title, names::popParentMenu},
        {"about", names::about, ""},
        {"account", names::account, ""},
        {"editKid", names::account, names::popEditKid},
        {"moreApps", names::moreApps, ""},
        {"support", names::support, ""},
    };
    return screens;
}

/// Target: 2 floors at the median and 4 at the 99th percentile. A family with two children, a second after
/// the screen was asked for, while whatever it has goes on moving.
void showing(benchmark::State& state, const Shown& shown) {
    quillo::Settings settings;
    // Both hosts are loopback, so requests to them do not leave the machine.
    settings.remoteHost = settings.analyticsHost = "http://127.0.0.1:1";
    settings.skipIntroVideo = true;
    settings.disableMetagameAutoScrolling = true;
    support::Game game(settings);
    game.signIn();
    game.app.appDelegate.appSaveData.setKids({{.nickname = "Robin"}, {.nickname = "Kim"}});
    game.app.start();
    game.advanceUntil([&] { return game.currentScene() == names::title; });
    game.app.appController.forwardAction({.gotoScene = shown.screen});
    game.advance(1s);
    if (!shown.overlay.empty()) {
        game.app.appController.forwardAction({.showOverlay = shown.overlay});
        game.advance(1s);
    }
    const std::string expected = shown.overlay.empty() ? shown.screen : shown.overlay;
    // If the wrong scene or popup is up, the run ends with an error instead of timing another
    // screen under this label.
    if (const std::string up = shown.overlay.empty() ? game.currentScene() : game.overlay(); up != expected) {
        state.SkipWithError((expected + " did not come up, but " + up).c_str());
        return;
    }
    measureInFloors(state, game, [&] { finishedFrame(game); });
}

const bool registered = [] {
    for (const Shown& shown : everyScreen())
        registerInFloors(std::string("showing/") + shown.label, 240, showing, shown);
    return true;
}();

} // namespace
} // namespace bench
