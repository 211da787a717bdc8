/*
 * Times single frames of a celebration that is kept going for the whole run. The win lambda sets
 * up a level, solves it by matching groups of sockets to cohorts of characters, and notes the
 * engine time once ships have appeared. The untimed prepare step of measureInFloors calls it again
 * when that celebration has run for 3.8 seconds, so only finishedFrame is timed.
 */
#include "activities/pitchy/pitchy.hpp"
#include "application/scene_names.hpp"
#include "floors.hpp"
#include "support/game.hpp"

#include <set>

namespace bench {
namespace {

using namespace std::chrono_literals;
using quillo::pitchy::Pitchy;

/// Target: 4 floors at the median and 8 at the 99th percentile. Eight characters celebrating, with both
/// ships, their confetti and fourteen fish, from the win until just before the next level.
void celebratingEightSingers(benchmark::State& state) {
    quillo::Settings settings;
    settings.remoteHost = settings.analyticsHost = "http://127.0.0.1:1";
    support::Game game(settings);
    game.defineBlank(quillo::sceneNames::title);
    game.app.start();
    game.engine().scenes.gotoScene(quillo::sceneNames::title);
    game.advance(100ms);
    auto* pitchy = dynamic_cast<Pitchy*>(game.scenes.activities.load("pitchy"));
    auto& host = game.root().add<engine::Group>();
    pitchy->main(host, {});

    engine::Duration celebratedAt{};
    const auto win = [&] {
        pitchy->changeLevel(26, 1);
        game.advance(100ms);
        std::set<int> ids;
        for (const auto& island : pitchy->sockets())
            ids.insert(island->id);
        std::set<int> usedNotes;
        // Each group of sockets takes one whole cohort of its own size. A cohort once placed is
        // barred, or two groups of two would both take the first pair found.
        for (const int id : ids) {
            const auto group = pitchy->getSocketsWithId(id);
            for (const auto& character : pitchy->characters()) {
                if (usedNotes.contains(character->cohort) ||
                    pitchy->getCohortCount(character->cohort) != static_cast<int>(group.size()))
                    continue;
                // The sizes were found equal above, which keeps i within group.
                std::size_t i = 0;
                for (const auto& member : pitchy->characters())
                    if (member->cohort == character->cohort)
                        pitchy->placeCharacterOnSocket(*member, *group[i++]);
                usedNotes.insert(character->cohort);
                break;
            }
        }
        game.advanceUntil([&] { return !pitchy->ships().empty(); });
        celebratedAt = game.engine().scheduler.now();
    };
    win();
    measureInFloors(
        state, game, [&] { finishedFrame(game); },
        [&] {
            // Measured on the engine's clock, which moves with the ticks, so a slow machine does
            // not cut the celebration short.
            if (game.engine().scheduler.now() - celebratedAt > 3800ms)
                win();
        });
}
BENCHMARK(celebratingEightSingers)->UseManualTime()->Iterations(600)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace bench
