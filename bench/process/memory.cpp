// The game's peak memory over a visit to the hub and all three games, against an empty window's, and what
// it holds after one visit and after many. Both in a real window where there is a display, as players have
// them; offscreen, the software driver keeps tens of megabytes more.

#include "activities/castle/castle.hpp"
#include "application/scene_names.hpp"
#include "child.hpp"
#include "metagame/metagame_scene.hpp"
#include "support/game.hpp"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <iostream>

namespace {

using namespace std::chrono_literals;
using quillo::LevelActivity;

constexpr double megabyte = 1024.0 * 1024.0;

/// The peak of an empty window, shown as the game's is here.
std::size_t emptyWindowPeak(const std::string& size, bool onDisplay) {
    std::vector<double> peaks;
    for (int run = 0; run < 3; ++run) {
        const std::vector<std::string> environment =
            onDisplay ? std::vector<std::string>{} : std::vector<std::string>{"SDL_VIDEODRIVER=offscreen"};
        bench::Child window({QUILLO_EMPTY_WINDOW, "--size", size}, environment);
        window.awaitLine("first frame");
        peaks.push_back(static_cast<double>(window.memory("VmHWM")));
    }
    return static_cast<std::size_t>(bench::median(peaks));
}

/// A child's visit, drawn ten frames a second: through the hub into each game, played up to its
/// celebration, and out again to the title.
class Visitor {
public:
    Visitor(engine::PixelSize window, bool onDisplay)
        : game(settings(), {.window = window, .onDisplay = onDisplay}) {
        game.signIn();
        game.app.start();
        game.advanceUntil([&] { return game.currentScene() == quillo::sceneNames::title; });
        play(1s);
    }

    void visit() {
        for (const std::string& key : game.app.settings().activityKeys.games())
            game.app.appDelegate.appSaveData.setCurrentActivityLevel(key, 1); // Each visit alike.
        game.app.appController.forwardAction({.gotoScene = quillo::sceneNames::metagame});
        play(3s);
        auto* hub = dynamic_cast<quillo::metagame::MetagameScene*>(game.engine().scenes.currentScene());
        if (!hub)
            throw std::runtime_error("The hub did not open");
        for (const std::string key : {"castle", "fishy", "pitchy"})
            playIn(*hub, key);
        game.app.appController.forwardAction({.gotoScene = quillo::sceneNames::title});
        play(1s);
    }

    support::Game game;

private:
    static quillo::Settings settings() {
        quillo::Settings settings;
        settings.remoteHost = settings.analyticsHost = "http://127.0.0.1:1";
        settings.skipIntroVideo = true;
        settings.disableMetagameAutoScrolling = true;
        return settings;
    }

    void frame() {
        game.advance();
        if (++frames_ % 6 == 0) { // Presented as the game does, so that the driver finishes each frame.
            game.engine().draw();
            game.window().renderer().present();
        }
    }

    void play(engine::Duration time) {
        for (const auto end = game.engine().scheduler.now() + time; game.engine().scheduler.now() < end;)
            frame();
    }

    void playIn(quillo::metagame::MetagameScene& hub, const std::string& key) {
        hub.tapActivity(key);
        auto* activity = dynamic_cast<LevelActivity*>(game.scenes.activities.load(key));
        for (int frame = 0; frame < 600 && !(activity->isLevelRunning() && game.overlay().empty()); ++frame)
            this->frame();
        if (!activity->isLevelRunning())
            throw std::runtime_error("The game " + key + " did not start");

        if (auto* castle = dynamic_cast<quillo::castle::Castle*>(activity)) {
            while (castle->isLevelRunning()) {
                castle->build(nullptr);
                play(200ms);
            }
        } else {
            for (int step = 0; step < 240; ++step) { // Four seconds of five fingers on the page.
                const double turn = step / 40.0;
                for (engine::TouchId finger = 0; finger < 5; ++finger) {
                    const engine::Vec2 at{300 + 360.0 * finger + 140 * std::cos(turn + finger),
                                          768 + 400 * std::sin(turn * 0.7 + finger)};
                    step ? game.move(at, finger) : game.press(at, finger);
                }
                frame();
            }
            for (engine::TouchId finger = 0; finger < 5; ++finger)
                game.lift(finger);
            activity->celebrate();
        }
        play(5s);
        activity->touchedBackButton();
        play(1500ms);
    }

    long frames_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    CLI::App commandLine("Measures the game's memory against an empty window's.", "quillo-memory");
    int visits = 20;
    std::string size = "1024x768";
    commandLine.add_option("--visits", visits, "How many visits in a row")->check(CLI::PositiveNumber);
    commandLine.add_option("--size", size, "The window's size")->type_name("WxH");
    CLI11_PARSE(commandLine, argc, argv);

    try {
        engine::PixelSize window;
        if (std::sscanf(size.c_str(), "%dx%d", &window.width, &window.height) != 2)
            throw std::runtime_error("A size is such as 1024x768");
        const bool onDisplay = std::getenv("DISPLAY") != nullptr;
        const double empty = static_cast<double>(emptyWindowPeak(size, onDisplay)) / megabyte;
        Visitor visitor(window, onDisplay);
        visitor.visit();
        const double peak = static_cast<double>(bench::ownMemory("VmHWM")) / megabyte;
        const double afterOne = static_cast<double>(bench::ownMemory("VmRSS")) / megabyte;
        std::printf("%s; ", onDisplay ? "in a window on the display" : "offscreen");
        std::printf("empty window peak %.0f MB; one visit: peak %.0f MB (ratio %.2f, target: at most 2), "
                    "then %.0f MB held\n",
                    empty, peak, peak / empty, afterOne);
        std::fflush(stdout);
        for (int visit = 2; visit <= visits; ++visit) {
            visitor.visit();
            if (visit % 5 == 0 || visit == visits)
                std::printf("after visit %d: %.0f MB held, peak %.0f MB, textures %.0f MB\n", visit,
                            static_cast<double>(bench::ownMemory("VmRSS")) / megabyte,
                            static_cast<double>(bench::ownMemory("VmHWM")) / megabyte,
                            static_cast<double>(visitor.game.window().renderer().textureBytes()) / megabyte);
            std::fflush(stdout);
        }
        std::printf("held after visit %d against visit 1: %.2f\n", visits,
                    static_cast<double>(bench::ownMemory("VmRSS")) / megabyte / afterOne);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "quillo-memory: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
