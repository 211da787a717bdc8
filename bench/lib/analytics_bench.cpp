#include "floors.hpp"
#include "support/game.hpp"

namespace bench {
namespace {

/// Target: 0.25 floors, with the queue empty and with 100,000 records waiting. Each event is enriched,
/// stamps the session in the save data and is inserted; the upload it triggers is held back by a failure.
void recordingAnEvent(benchmark::State& state) {
    quillo::Settings settings;
    settings.remoteHost = settings.analyticsHost = "http://127.0.0.1:1";
    support::Game game(settings);
    game.signIn();
    game.app.start();
    game.advance();
    game.awaitReplies();

    quillo::AnalyticsController& analytics = game.app.appDelegate.analytics;
    quillo::AnalyticsDb& queue = analytics.analyticsDB();
    queue.orm().inTransaction([&] {
        for (int i = 0; i < state.range(0); ++i)
            queue.addData({{"action", "screen_interaction"}, {"element", "btn_play"}, {"number", i}});
    });
    int element = 0;
    measureInFloors(state, game, [&] {
        analytics.screenInteraction("scenes.sceneTitle", "btnKid" + std::to_string(++element % 3), "button",
                                    {{"phase", "ended"}});
    });
}
BENCHMARK_IN_FLOORS(recordingAnEvent)->Arg(0)->Arg(100000);

} // namespace
} // namespace bench
