// The real game's peak memory over a visit to the title, the hub and all three games, against an empty
// window's, and what it holds after one visit and after many. It runs as players have it, with its built-in
// service, in a window on the display, and is played there through real touches.

#include "application/scene_names.hpp"
#include "real_game.hpp"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using engine::Vec2;

constexpr double megabyte = 1024.0 * 1024.0;

// Where the screens have what a child taps, in content units.
constexpr Vec2 titlePlay{892, 1120};
constexpr Vec2 castleStation{994, 1120};
constexpr Vec2 fishyStation{880, 660};
constexpr Vec2 pitchyStation{1024, 840};

void pause(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

double megabytes(std::size_t bytes) {
    return static_cast<double>(bytes) / megabyte;
}

/// The peak of an empty window, shown as the game's is here.
double emptyWindowPeak(const std::string& size) {
    std::vector<double> peaks;
    for (int run = 0; run < 3; ++run) {
        bench::Child window({QUILLO_EMPTY_WINDOW, "--size", size});
        window.awaitLine("first frame");
        peaks.push_back(megabytes(window.memory("VmHWM")));
    }
    return bench::median(peaks);
}

/// A child's visit: from the title into the hub, into each game, played up to a level's celebration where
/// touches can win one, and out again to the title.
class Visitor {
public:
    explicit Visitor(const std::string& size)
        : game(size, {.settings = {R"("castleAutoBuild": true)", R"("outputMemoryUsage": true)"},
                      .logChannels = {"memory"}}) {
        engine::PixelSize window;
        std::sscanf(size.c_str(), "%dx%d", &window.width, &window.height);
        const engine::Bounds visible = engine::Screen(window).visible();
        back_ = {visible.xMin + 100, visible.yMin + 100}; // The hub's and the games' back buttons.
        game.awaitScreen(quillo::sceneNames::title);
        pause(1s);
    }

    void visit() {
        won.clear();
        game.input().tap(titlePlay);
        game.awaitEvent("activity_start"); // The hub's.
        pause(2s);

        open(castleStation); // It builds by itself.
        game.awaitEvent("activity_level_complete", 120s);
        won.push_back("castle");
        leaveAfterCelebration();

        nextStation();
        open(fishyStation);
        bool painted = false;
        for (int sweep = 0; sweep < 8 && !painted; ++sweep) {
            paintAll();
            painted = game.sawEvent("activity_level_complete", 1s);
        }
        if (painted) {
            won.push_back("colouring");
            leaveAfterCelebration();
        } else {
            leave();
        }

        nextStation();
        open(pitchyStation);
        // Its islands are not won by touches at fixed points: the singers are only tapped and dragged.
        for (const Vec2 singer : {Vec2{560, 700}, Vec2{1024, 700}, Vec2{1480, 700}}) {
            game.input().tap(singer);
            game.input().drag({singer, singer + Vec2{200, 100}, singer + Vec2{400, 200}});
            pause(1s);
        }
        leave();

        game.input().tap(back_);
        game.awaitScreen(quillo::sceneNames::title);
        pause(1s);
    }

    bench::RealGame game;
    std::vector<std::string> won; ///< The games whose level was won on the last visit.

private:
    void open(Vec2 station) {
        game.input().tap(station);
        game.awaitEvent("activity_level_start", 30s);
    }

    /// Once the celebration has ended and the next level has begun; or once the finale has brought the
    /// child back by itself.
    void leaveAfterCelebration() {
        const auto next = game.process().firstOf(
            {"<leanplum>: event activity_level_start", "<leanplum>: event activity_leave"}, 30s);
        if (next == 1) {
            game.awaitEvent("activity_start");
            pause(2s);
            return;
        }
        pause(1s);
        leave();
    }

    void leave() {
        for (int tries = 0; tries < 5; ++tries) {
            game.input().tap(back_);
            if (game.sawEvent("activity_leave", 3s)) {
                game.awaitEvent("activity_start"); // The hub's again.
                pause(2s);
                return;
            }
        }
        throw std::runtime_error("The game did not go back to the hub");
    }

    /// Two swipes to the left: past the characters between two stations.
    void nextStation() {
        for (int swipe = 0; swipe < 2; ++swipe) {
            game.input().drag(
                {{1600, 1200}, {1400, 1200}, {1200, 1200}, {1000, 1200}, {800, 1200}, {600, 1200}});
            pause(2500ms);
        }
    }

    /// Strokes over the whole page, row by row.
    void paintAll() {
        for (double y = 120; y < 1500; y += 60) {
            std::vector<Vec2> row;
            for (double x = 180; x < 2000; x += 90)
                row.push_back({x, y});
            game.input().drag(row);
        }
    }

    Vec2 back_;
};

double textures(bench::Child& game) {
    // "<memory>:   Texture: 17.5188 MB", in millions of bytes.
    const std::string line = game.latestLine("Texture:");
    return line.empty() ? 0 : std::stod(line.substr(line.find("Texture:") + 8)) * 1e6 / megabyte;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App commandLine("Measures the real game's memory against an empty window's.", "quillo-memory");
    int visits = 10;
    std::string size = "1024x768";
    commandLine.add_option("--visits", visits, "How many visits in a row")->check(CLI::PositiveNumber);
    commandLine.add_option("--size", size, "The window's size")->type_name("WxH");
    CLI11_PARSE(commandLine, argc, argv);

    try {
        bench::requireDisplay("quillo-memory");
        const double empty = emptyWindowPeak(size);
        Visitor visitor(size);
        bench::Child& game = visitor.game.process();
        visitor.visit();
        const double peak = megabytes(game.memory("VmHWM"));
        const double afterOne = megabytes(game.memory("VmRSS"));
        std::string won;
        for (const std::string& name : visitor.won)
            won += (won.empty() ? "" : ", ") + name;
        std::printf("empty window peak %.0f MB; one visit (a level won in: %s): peak %.0f MB (ratio %.2f, "
                    "target: at most 2), then %.0f MB held, textures %.0f MB\n",
                    empty, won.c_str(), peak, peak / empty, afterOne, textures(game));
        std::fflush(stdout);
        for (int visit = 2; visit <= visits; ++visit) {
            visitor.visit();
            if (visit % 5 == 0 || visit == visits)
                std::printf("after visit %d: %.0f MB held, peak %.0f MB, textures %.0f MB\n", visit,
                            megabytes(game.memory("VmRSS")), megabytes(game.memory("VmHWM")), textures(game));
            std::fflush(stdout);
        }
        std::printf("held after visit %d against visit 1: %.2f\n", visits,
                    megabytes(game.memory("VmRSS")) / afterOne);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "quillo-memory: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
