// From the start of the process to the first frame of the title screen, intro skipped, against the same
// for an empty window, on the display and video driver of the environment.

#include "application/scene_names.hpp"
#include "child.hpp"
#include "support/game.hpp"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

namespace {

/// A family that has signed up, so that the game opens on the title screen.
void signUp(const std::filesystem::path& documents) {
    quillo::Settings settings;
    settings.remoteHost = settings.analyticsHost = "http://127.0.0.1:1";
    support::Game game(settings, {.documents = documents});
    game.signIn();
}

} // namespace

int main(int argc, char** argv) {
    CLI::App commandLine("Times the game's start against an empty window's.", "quillo-startup");
    int runs = 9;
    std::string size = "1024x768";
    commandLine.add_option("--runs", runs, "How many starts of each, interleaved")
        ->check(CLI::PositiveNumber);
    commandLine.add_option("--size", size, "The windows' size")->type_name("WxH");
    CLI11_PARSE(commandLine, argc, argv);

    try {
        const support::TempFolder scratch;
        signUp(scratch / "documents");
        const auto settings =
            scratch.write("settings.json", R"({"skipIntroVideo": true, "logChannels": ["frames"]})");
        const std::vector<std::string> game{
            QUILLO_GAME,  "--size",         size, "--documents", (scratch / "documents").string(),
            "--settings", settings.string()};
        const std::vector<std::string> empty{QUILLO_EMPTY_WINDOW, "--size", size};

        std::vector<double> gameTimes;
        std::vector<double> emptyTimes;
        for (int run = -1; run < runs; ++run) { // The first, unrecorded, fills the caches and the service.
            const double emptyTime = bench::Child(empty).awaitLine("first frame");
            const double gameTime =
                bench::Child(game).awaitLine("first frame of " + quillo::sceneNames::title);
            if (run >= 0) {
                emptyTimes.push_back(emptyTime);
                gameTimes.push_back(gameTime);
            }
        }
        const double gameMedian = bench::median(gameTimes);
        const double emptyMedian = bench::median(emptyTimes);
        std::printf("start to first frame, median of %d: empty window %.0f ms, title screen %.0f ms\n", runs,
                    emptyMedian * 1000, gameMedian * 1000);
        std::printf("ratio %.2f (target: at most 3)\n", gameMedian / emptyMedian);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "quillo-startup: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
