#include "activities/common/level_activity.hpp"
#include "application/scene_names.hpp"
#include "floors.hpp"
#include "support/game.hpp"

namespace bench {
namespace {

using namespace std::chrono_literals;
using quillo::LevelActivity;

/// The app on a blank title screen with one game loaded, and a group to run it in, as the hub would.
struct OneGame {
    explicit OneGame(const std::string& key) : game(settings()) {
        game.defineBlank(quillo::sceneNames::title);
        game.app.start();
        game.engine().scenes.gotoScene(quillo::sceneNames::title);
        game.advance(100ms);
        activity = dynamic_cast<LevelActivity*>(game.scenes.activities.load(key));
        host = game.root().add<engine::Group>();
    }
    static quillo::Settings settings() {
        quillo::Settings settings;
        settings.remoteHost = settings.analyticsHost = "http://127.0.0.1:1";
        return settings;
    }

    support::Game game;
    LevelActivity* activity = nullptr;
    engine::Handle<engine::Group> host;
};

const std::vector<std::string> games{"castle", "fishy", "pitchy"};

/// Target: 150 floors. From the hub's call to the first frame of level 1 on the screen.
void opening(benchmark::State& state, const std::string& key) {
    OneGame one(key);
    measureInFloors(
        state, one.game,
        [&] {
            one.activity->main(*one.host, {});
            finishedFrame(one.game);
        },
        [&] {
            if (one.activity->rootGroup())
                one.activity->cleanUp();
            one.game.advance();
        });
}

/// Target: 4 floors at the median and 8 at the 99th percentile. Each of the first two seconds of the first
/// level, from the frame after the hub's call on: what a child sees come in.
void theFirstSecondsOf(benchmark::State& state, const std::string& key) {
    OneGame one(key);
    int frame = 0;
    measureInFloors(
        state, one.game, [&] { finishedFrame(one.game); },
        [&] {
            if (frame++ % 120)
                return;
            if (one.activity->rootGroup())
                one.activity->cleanUp();
            one.game.advance();
            one.activity->main(*one.host, {});
            finishedFrame(one.game);
        });
}

/// Target: the same. The first level under way, nobody touching.
void inPlay(benchmark::State& state, const std::string& key) {
    OneGame one(key);
    one.activity->main(*one.host, {});
    one.game.advance(2s);
    measureInFloors(state, one.game, [&] { finishedFrame(one.game); });
}

/// Target: the same. The celebration of the first level, started again as it ends.
void celebrating(benchmark::State& state, const std::string& key) {
    OneGame one(key);
    one.activity->main(*one.host, {});
    one.game.advance(2s);
    engine::Duration celebratedAt{};
    const auto celebrate = [&] {
        one.activity->changeLevel(1);
        one.game.advance(100ms);
        one.activity->celebrate();
        celebratedAt = one.game.engine().scheduler.now();
    };
    celebrate();
    measureInFloors(
        state, one.game, [&] { finishedFrame(one.game); },
        [&] {
            if (one.game.engine().scheduler.now() - celebratedAt > 4500ms)
                celebrate();
        });
}

const bool registered = [] {
    for (const std::string& key : games) {
        registerInFloors("opening/" + key, 60, opening, key);
        registerInFloors("theFirstSecondsOf/" + key, 480, theFirstSecondsOf, key);
        registerInFloors("inPlay/" + key, 240, inPlay, key);
        registerInFloors("celebrating/" + key, 240, celebrating, key);
    }
    return true;
}();

} // namespace
} // namespace bench
