#include "activities/fishy/fishy.hpp"
#include "application/scene_names.hpp"
#include "floors.hpp"
#include "support/game.hpp"

#include <cmath>

namespace bench {
namespace {

using namespace std::chrono_literals;
using quillo::fishy::Fishy;

/// The colouring game on its fullest level, with five fingers going round and round over the page and the
/// creatures in it.
struct Painting {
    Painting() : game(settings()) {
        game.defineBlank(quillo::sceneNames::title);
        game.app.start();
        game.engine().scenes.gotoScene(quillo::sceneNames::title);
        game.advance(100ms);
        fishy = dynamic_cast<Fishy*>(game.scenes.activities.load("fishy"));
        host = game.root().add<engine::Group>();
        fishy->main(*host, {});
        restart();
        for (engine::TouchId finger = 0; finger < 5; ++finger)
            game.press(at(finger), finger);
    }
    static quillo::Settings settings() {
        quillo::Settings settings;
        settings.remoteHost = settings.analyticsHost = "http://127.0.0.1:1";
        return settings;
    }
    /// The creatures wait for a colour that no finger paints, so that the level runs on and its checks with
    /// it.
    void restart() {
        fishy->changeLevel(45, 3);
        game.advance(100ms);
        for (const auto& creature : fishy->sleeping())
            creature->strokeColor = {0.5, 0.5, 0.5};
    }
    engine::Vec2 at(engine::TouchId finger) const {
        const double turn = frame / 40.0 + finger * 1.3;
        return {300 + 360.0 * finger + 140 * std::cos(turn), 768 + 500 * std::sin(turn * 0.7 + finger)};
    }
    void paintAFrame() {
        ++frame;
        for (engine::TouchId finger = 0; finger < 5; ++finger)
            game.move(at(finger), finger);
        finishedFrame(game);
    }

    support::Game game;
    Fishy* fishy = nullptr;
    engine::Handle<engine::Group> host;
    int frame = 0;
};

/// Target: 2 floors at the median and 4 at the 99th percentile, colour checks included.
void paintingWithFiveFingers(benchmark::State& state) {
    Painting painting;
    measureInFloors(state, painting.game, [&] { painting.paintAFrame(); });
}
BENCHMARK_IN_FLOORS(paintingWithFiveFingers);

/// Target: the same after four minutes of scribbling.
void paintingAfterFourMinutes(benchmark::State& state) {
    Painting painting;
    for (int frame = 0; frame < 4 * 60 * 60; ++frame) {
        ++painting.frame;
        for (engine::TouchId finger = 0; finger < 5; ++finger)
            painting.game.move(painting.at(finger), finger);
        painting.game.advance();
    }
    measureInFloors(state, painting.game, [&] { painting.paintAFrame(); });
}
BENCHMARK_IN_FLOORS(paintingAfterFourMinutes);

} // namespace
} // namespace bench
