#include "activities/castle/castle.hpp"
#include "application/scene_names.hpp"
#include "floors.hpp"
#include "support/game.hpp"

namespace bench {
namespace {

using namespace std::chrono_literals;
using quillo::castle::Castle;

/// The app on a blank title screen, with the castle loaded and a group to run it in, as the hub would.
struct CastleBench {
    CastleBench() : game(settings()) {
        game.defineBlank(quillo::sceneNames::title);
        game.app.start();
        game.engine().scenes.gotoScene(quillo::sceneNames::title);
        game.advance(100ms);
        castle = dynamic_cast<Castle*>(game.scenes.activities.load("castle"));
        host = game.root().add<engine::Group>();
    }
    static quillo::Settings settings() {
        quillo::Settings settings;
        settings.remoteHost = settings.analyticsHost = "http://127.0.0.1:1";
        return settings;
    }
    /// The fifteenth level, built in one go and won.
    void winTheLastLevel() {
        castle->changeLevel(15, 2);
        while (castle->isLevelRunning())
            castle->build(nullptr);
        wonAt = game.engine().scheduler.now();
    }

    support::Game game;
    Castle* castle = nullptr;
    engine::Handle<engine::Group> host;
    engine::Duration wonAt{};
};

/// Target: 4 floors at the median and 8 at the 99th percentile. The whole celebration of the tallest castle:
/// zoom, heralds, dancers, 36 balloons and seven fireworks, up to the moment the finale would begin.
void celebratingTheLastCastle(benchmark::State& state) {
    CastleBench bench;
    bench.castle->main(*bench.host, {});
    bench.winTheLastLevel();
    measureInFloors(
        state, bench.game, [&] { finishedFrame(bench.game); },
        [&] {
            if (bench.game.engine().scheduler.now() - bench.wonAt > 6900ms)
                bench.winTheLastLevel();
        });
}
BENCHMARK(celebratingTheLastCastle)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

/// Target: the same, for the confetti falling over a celebrating castle.
void theFinale(benchmark::State& state) {
    CastleBench bench;
    bench.castle->main(*bench.host, {});
    bench.winTheLastLevel();
    bench.game.advance(3s);
    quillo::Finale finale(bench.game.app.engine.stage, bench.game.app.audioManager);
    std::function<void()> again = [&] { finale.start(again); };
    again();
    measureInFloors(state, bench.game, [&] { finishedFrame(bench.game); });
}
BENCHMARK_IN_FLOORS(theFinale);

/// Target: 150 floors. From the hub's call to the first frame of level 1 on the screen.
void openingTheCastle(benchmark::State& state) {
    CastleBench bench;
    bool open = false;
    measureInFloors(
        state, bench.game,
        [&] {
            bench.castle->main(*bench.host, {});
            finishedFrame(bench.game);
            open = true;
        },
        [&] {
            if (open)
                bench.castle->cleanUp();
            bench.game.advance();
            open = false;
        });
}
BENCHMARK(openingTheCastle)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace bench
