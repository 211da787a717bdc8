#include "application/scene_names.hpp"
#include "floors.hpp"
#include "metagame/metagame_scene.hpp"
#include "support/game.hpp"

#include <cmath>

namespace bench {
namespace {

using namespace std::chrono_literals;

/// Target: 4 floors at the median and 8 at the 99th percentile. The finger drags the world back and forth
/// over the two pairs of characters, the busiest stretch, while everything animates.
void swipingThroughTheHub(benchmark::State& state) {
    quillo::Settings settings;
    settings.remoteHost = settings.analyticsHost = "http://127.0.0.1:1";
    settings.disableMetagameAutoScrolling = true;
    settings.metagameInitialSnapPointOverride = "finnAndHenn";
    support::Game game(settings);
    game.app.start();
    game.engine().scenes.gotoScene(quillo::sceneNames::metagame);
    game.advance(1s);

    game.press({1400, 900});
    int frame = 0;
    measureInFloors(state, game, [&] {
        // Twelve seconds a round: far enough to bring all four characters and their gifts through.
        const double phase = ++frame % 720 / 720.0;
        game.move({1024 + 900 * std::sin(phase * 2 * M_PI), 900});
        finishedFrame(game);
    });
    game.lift();
}
BENCHMARK_IN_FLOORS(swipingThroughTheHub);

/// The hub as it stands where it opens, nobody touching it, while its characters idle; once as drawn, and
/// once drawn whole, with what opaque pictures hide, and every frame straight to the window.
void restingInTheHub(benchmark::State& state, bool whole) {
    quillo::Settings settings;
    settings.remoteHost = settings.analyticsHost = "http://127.0.0.1:1";
    settings.disableMetagameAutoScrolling = true;
    support::Game game(settings);
    game.app.start();
    game.engine().scenes.gotoScene(quillo::sceneNames::metagame);
    game.advance(2s);
    game.stage().painter().leavesOutWhatIsHidden = !whole;
    game.stage().keptFrame().isOn = !whole;
    measureInFloors(state, game, [&] { finishedFrame(game); });
}
BENCHMARK_CAPTURE(restingInTheHub, asDrawn, false)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(restingInTheHub, drawnWhole, true)
    ->UseManualTime()
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace bench
