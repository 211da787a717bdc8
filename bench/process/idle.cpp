// The real game's processor time while nobody touches it, on each screen, against an empty window and a
// window that draws one floor a frame, all in windows on the display in the same run. The game runs as
// players have it, with its built-in service, and is brought to each screen through real touches.

#include "application/scene_names.hpp"
#include "real_game.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <thread>

namespace {

using namespace std::chrono_literals;
using engine::Vec2;
namespace names = quillo::sceneNames;

// Where the screens have what is tapped, in content units.
constexpr Vec2 titlePlay{892, 1120};
constexpr Vec2 welcomeGetStarted{1024, 792};
constexpr Vec2 gateAnswer{1160, 920};
constexpr double parentsButtonX = 248; // From the left edge of what is seen.
constexpr double parentsButtonY = 100;

// The gate asks for a product of two numbers from 2 to 9; no answer is right more often than 12.
const std::string likeliestAnswer = "12";

/// A screen of the game, and how it is reached from the start.
struct Screen {
    std::string name;
    bench::GameStart start;
    std::function<void(bench::RealGame&)> reach;
};

void openParentCorner(bench::RealGame& game, engine::PixelSize window) {
    game.awaitScreen(names::title);
    const Vec2 parents{engine::Screen(window).visible().xMin + parentsButtonX, parentsButtonY};
    for (int tries = 0; tries < 200; ++tries) {
        game.input().tap(parents);
        game.awaitScreen(names::popMathGate);
        game.input().tap(gateAnswer);
        game.input().type(likeliestAnswer);
        game.input().key("Return");
        if (game.sawScreen(names::about, 3s))
            return;
    }
    throw std::runtime_error("The grown-ups gate did not open");
}

std::vector<Screen> screens(engine::PixelSize window) {
    const auto startedIn = [](const std::string& key) {
        return Screen{key == "fishy"    ? "colouring"
                      : key == "pitchy" ? "singing"
                                        : key,
                      {.arguments = {"--activity", key}},
                      [](bench::RealGame& game) { game.awaitEvent("activity_level_start"); }};
    };
    return {{"title", {}, [](bench::RealGame& game) { game.awaitScreen(names::title); }},
            {"hub",
             {},
             [](bench::RealGame& game) {
                 game.awaitScreen(names::title);
                 game.input().tap(titlePlay);
                 game.awaitEvent("activity_start");
             }},
            startedIn("castle"),
            startedIn("fishy"),
            startedIn("pitchy"),
            {"welcome", {.signedUp = false}, [](bench::RealGame& game) { game.awaitScreen(names::welcome); }},
            {"sign-up form",
             {.signedUp = false},
             [](bench::RealGame& game) {
                 game.awaitScreen(names::welcome);
                 game.input().tap(welcomeGetStarted);
                 game.awaitScreen(names::createAccount);
             }},
            {"parent corner", {}, [window](bench::RealGame& game) { openParentCorner(game, window); }}};
}

/// Percent of one core over `time`, once what was begun on the screen has settled.
double idleLoad(const bench::Child& process, std::chrono::seconds time) {
    std::this_thread::sleep_for(2s);
    const double before = process.processorSeconds();
    std::this_thread::sleep_for(time);
    return (process.processorSeconds() - before) / std::chrono::duration<double>(time).count() * 100;
}

std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App commandLine("Measures the real game's processor time while idle, screen by screen.",
                         "quillo-idle");
    int runs = 3;
    int seconds = 10;
    std::string size = "1024x768";
    std::vector<std::string> only;
    commandLine.add_option("--runs", runs, "How many rounds over all screens")->check(CLI::PositiveNumber);
    commandLine.add_option("--seconds", seconds, "How long each screen is measured")
        ->check(CLI::PositiveNumber);
    commandLine.add_option("--size", size, "The windows' size")->type_name("WxH");
    commandLine.add_option("--screens", only, "Only these screens, such as title hub (all by default)");
    CLI11_PARSE(commandLine, argc, argv);

    try {
        bench::requireDisplay("quillo-idle");
        engine::PixelSize window;
        if (std::sscanf(size.c_str(), "%dx%d", &window.width, &window.height) != 2)
            throw std::runtime_error("A size is such as 1024x768");
        const std::string loadBefore = loadAverage();
        const std::chrono::seconds time(seconds);
        std::vector<Screen> all = screens(window);
        if (!only.empty()) {
            for (const std::string& name : only)
                if (std::none_of(all.begin(), all.end(),
                                 [&](const Screen& screen) { return screen.name == name; }))
                    throw std::runtime_error("There is no screen called " + name);
            std::erase_if(all, [&](const Screen& screen) {
                return std::find(only.begin(), only.end(), screen.name) == only.end();
            });
        }
        std::vector<double> empty;
        std::vector<double> floor;
        std::map<std::string, std::vector<double>> loads;
        for (int run = 0; run < runs; ++run) { // Interleaved, so that a busy spell weighs on all alike.
            {
                bench::Child program({QUILLO_EMPTY_WINDOW, "--size", size});
                program.awaitLine("first frame");
                empty.push_back(idleLoad(program, time));
            }
            {
                bench::Child program({QUILLO_EMPTY_WINDOW, "--size", size, "--floor"});
                program.awaitLine("first frame");
                floor.push_back(idleLoad(program, time));
            }
            for (const Screen& screen : all) {
                bench::RealGame game(size, screen.start);
                screen.reach(game);
                loads[screen.name].push_back(idleLoad(game.process(), time));
            }
        }

        const double emptyMedian = bench::median(empty);
        const double floorMedian = bench::median(floor);
        std::printf(
            "processor time while idle, %d s on each screen at %s, median of %d; load average %s before, "
            "%s after\n",
            seconds, size.c_str(), runs, loadBefore.c_str(), loadAverage().c_str());
        std::printf("%-16s %12s %8s %14s\n", "", "% of a core", "floors", "empty windows");
        const auto row = [&](const std::string& name, double load) {
            std::printf("%-16s %12.1f %8.2f", name.c_str(), load, load / floorMedian);
            if (emptyMedian > 0)
                std::printf(" %14.0f\n", load / emptyMedian);
            else
                std::printf(" %14s\n", "-"); // It used no tick of the clock.
        };
        row("empty window", emptyMedian);
        row("one floor", floorMedian);
        for (const Screen& screen : all)
            row(screen.name, bench::median(loads[screen.name]));
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "quillo-idle: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
