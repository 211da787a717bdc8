// From the start of the process to the first frame of the title screen, intro skipped, against the same
// for an empty window, on the display and video driver of the environment; and the longest wait between
// two frames of the title while the hub is built behind it.

#include "application/scene_names.hpp"
#include "real_game.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <utility>

namespace {

/// Seconds, from the title's first frame until the hub stands with all its pictures.
double longestGap(bench::Child& game, double firstFrame) {
    double longest = 0;
    for (double last = firstFrame; game.lastLine().find("hub ready") == std::string::npos;) {
        const double now = game.awaitLine("<frames>: ");
        longest = std::max(longest, now - std::exchange(last, now));
    }
    return longest;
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
        bench::signUp(scratch / "documents");
        const auto settings =
            scratch.write("settings.json", R"({"skipIntroVideo": true, "logChannels": ["frames"]})");
        const std::vector<std::string> game{QUILLO_GAME,
                                            "--assets",
                                            QUILLO_ASSETS,
                                            "--size",
                                            size,
                                            "--documents",
                                            (scratch / "documents").string(),
                                            "--settings",
                                            settings.string()};
        const std::vector<std::string> empty{QUILLO_EMPTY_WINDOW, "--size", size};

        std::vector<double> gameTimes;
        std::vector<double> emptyTimes;
        std::vector<double> gaps;
        for (int run = -1; run < runs; ++run) { // The first, unrecorded, fills the caches and the service.
            const double emptyTime = bench::Child(empty).awaitLine("first frame");
            bench::Child child(game);
            const double gameTime = child.awaitLine("first frame of " + quillo::sceneNames::title);
            const double gap = longestGap(child, gameTime);
            if (run >= 0) {
                emptyTimes.push_back(emptyTime);
                gameTimes.push_back(gameTime);
                gaps.push_back(gap);
            }
        }
        const double gameMedian = bench::median(gameTimes);
        const double emptyMedian = bench::median(emptyTimes);
        std::printf("start to first frame, median of %d: empty window %.0f ms, title screen %.0f ms\n", runs,
                    emptyMedian * 1000, gameMedian * 1000);
        std::printf("ratio %.2f (target: at most 1.8)\n", gameMedian / emptyMedian);
        const double worst = *std::ranges::max_element(gaps);
        std::printf("longest wait between frames from the title's first until the hub stands: median %.1f, "
                    "worst %.1f times 1/60 s (target: at most 2)\n",
                    bench::median(gaps) * 60, worst * 60);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "quillo-startup: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
