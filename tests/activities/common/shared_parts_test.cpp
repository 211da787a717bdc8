/*
 * Exercises the pieces that activities share, away from any activity: the HUD, the demo hand, the
 * spine rigs and the finale. The fixture starts the app on an empty scene and leaves a group,
 * host, to build on; the finale goes on the stage instead. Each test then drives its part by
 * touches, direct calls or game.advance and reads the result from the part's view, the records of
 * sound or the cues heard. Since the tests step the clock themselves, schedules can be checked to
 * within a frame or so.
 */
#include "activities/demo/demo.hpp"
#include "activities/finale/finale.hpp"
#include "activities/fishy/creature_settings.hpp"
#include "activities/hud/hud.hpp"
#include "application/scene_names.hpp"
#include "support/game.hpp"

#include <gmock/gmock.h>

namespace {

using namespace quillo;
using namespace support;
using namespace testing;

/// The app up on a blank title screen, with a group to put things in.
class SharedParts : public Test {
protected:
    explicit SharedParts(Settings settings = {}, DriverOptions options = {})
        : game(std::move(settings), options) {
        // The blank title is defined before it is gone to, and host is added to the root after the
        // scene change has had 100 ms to run.
        game.defineBlank(sceneNames::title);
        game.app.start();
        game.engine().scenes.gotoScene(sceneNames::title);
        game.advance(100ms);
        host = game.root().add<engine::Group>();
    }

    Game game;
    engine::Handle<engine::Group> host;
};

class DebugHudParts : public SharedParts {
protected:
    // The base constructor starts the app, so the settings must be complete before it runs; hence
    // a lambda called in the initialiser list.
    DebugHudParts()
        : SharedParts([] {
              Settings settings;
              settings.debugHud = true;
              return settings;
          }()) {}
};

TEST_F(SharedParts, TheHudIsABackButtonThatReportsOnlyItsRelease) {
    std::vector<std::string> pressed;
    Hud hud(game.app.ui, *host, game.app.settings().debugHud,
            [&](const std::string& id) { pressed.push_back(id); });
    EXPECT_FALSE(hud.view->debugHud);
    // There is no debug bar to show these on, and the calls must still be accepted.
    hud.setTrial(3, 2);
    hud.setTimer(75, 240);

    engine::Button& back = hud.view->backButton;
    EXPECT_EQ(back.position(), (engine::Vec2{100, 100}));
    // Press and lift are kept in separate frames, so that the press alone can be seen to report
    // nothing.
    game.press(back.contentBounds().centre());
    game.advance();
    EXPECT_THAT(pressed, IsEmpty());
    game.lift();
    game.advance();
    EXPECT_THAT(pressed, ElementsAre("back"));

    // Handed straight to the handler, without a touch: the earlier phases must not add a second
    // "back".
    hud.onButtonEvent({"back", engine::TouchPhase::began});
    hud.onButtonEvent({"back", engine::TouchPhase::moved});
    EXPECT_THAT(pressed, ElementsAre("back"));

    Hud silent(game.app.ui, *host, game.app.settings().debugHud);
    silent.onButtonEvent({"back", engine::TouchPhase::ended}); // Nothing to call.

    hud.destroy();
    EXPECT_FALSE(hud.view);
    // A second destroy must cope with a view that is already gone.
    hud.destroy();
}

TEST_F(SharedParts, TheBackButtonKeepsToTheLeftEdgeOfAWideScreen) {
    Hud hud(game.app.ui, *host, game.app.settings().debugHud);
    game.resize({1920, 1080});
    game.advance();
    EXPECT_NEAR(hud.view->backButton.contentBounds().centre().x, game.stage().screen().visible().xMin + 100,
                1);
}

TEST_F(DebugHudParts, TheDebugBarStepsAndShowsItsClock) {
    std::vector<std::string> pressed;
    Hud hud(game.app.ui, *host, game.app.settings().debugHud,
            [&](const std::string& id) { pressed.push_back(id); });
    ASSERT_TRUE(hud.view->debugHud);
    for (const char* id : {"prevLevel", "nextLevel", "prevTrial", "nextTrial"})
        game.tap(*hud.view->debugHud->find<engine::Button>(id));
    EXPECT_THAT(pressed, ElementsAre("prevLevel", "nextLevel", "prevTrial", "nextTrial"));

    // Lists the visible texts in child order and passes over the buttons. The clock is hidden
    // until a time is set, so the first list has two entries and the later one three.
    const auto texts = [&] {
        std::vector<std::string> shown;
        for (const auto& child : hud.view->debugHud->children())
            if (const auto* text = dynamic_cast<const engine::Text*>(child.get()); text && text->isVisible)
                shown.push_back(text->text());
        return shown;
    };
    EXPECT_THAT(texts(), ElementsAre("Level 1", "Trial 1"));
    hud.setTrial(12, 2);
    hud.setTimer(75, 240);
    // 75 seconds read as 1:15 and 240 as 4:00.
    EXPECT_THAT(texts(), ElementsAre("1:15 / 4:00", "Level 12", "Trial 2"));
    // The clock is the bar's first child. The pointer is kept across the next setTimer, so that
    // call must change the text in place and not replace it.
    const auto* clock = dynamic_cast<const engine::Text*>(hud.view->debugHud->children().front().get());
    EXPECT_EQ(clock->tint, engine::colors::black);
    // Ten seconds over the limit: the clock runs on past 4:00 and turns red.
    hud.setTimer(250, 240);
    EXPECT_EQ(clock->text(), "4:10 / 4:00");
    EXPECT_EQ(clock->tint, (engine::Color{1, 0, 0}));
}

TEST_F(SharedParts, TheHintHandTapsOnItsSchedule) {
    Demo demo(game.app.spineManager, *host, "white");
    DemoView& view = *demo.view;
    ASSERT_TRUE(view.spineView);
    const engine::Duration start = game.engine().scheduler.now();
    std::vector<std::pair<double, double>> alphas; // (ms since start, alpha)
    std::vector<double> tapsAt;
    // Notes the hand's alpha on every frame, and a tap when tap_anm is seen on track 1. The
    // animation stays current for many frames; the gap of 1000 ms makes them count as one tap.
    game.scope().on(game.engine().scheduler.enterFrame, [&](const engine::Frame&) {
        const double t = (game.engine().scheduler.now() - start).count();
        alphas.emplace_back(t, view.alpha);
        const engine::TrackEntry* entry = view.spineView->animationState.current(1);
        if (entry && entry->animation->name == "tap_anm" && (tapsAt.empty() || t - tapsAt.back() > 1000))
            tapsAt.push_back(t);
    });
    demo.startTapping(500ms, 2000ms, 10000ms, {300, 400});
    // The showings begin at 500, 12500 and 25000 ms. 26 seconds take in the third tap, due at
    // 25800, but not the end of that showing.
    game.advance(26s);

    EXPECT_EQ(view.position(), (engine::Vec2{300, 400}));
    ASSERT_THAT(tapsAt, SizeIs(3));
    EXPECT_NEAR(tapsAt[0], 1300, 20) << "800 ms into the first showing";
    EXPECT_NEAR(tapsAt[1], 12500 + 800, 20);
    EXPECT_NEAR(tapsAt[2], 25000 + 800, 20);
    // Gives the first sample at or after t. Past the last sample it gives -1, which none of the
    // checks accepts.
    const auto alphaAt = [&](double t) {
        for (const auto& [when, alpha] : alphas)
            if (when >= t)
                return alpha;
        return -1.0;
    };
    EXPECT_EQ(alphaAt(400), 0);
    // 650 lies 150 ms into the first showing, and 2350 lies 150 ms before its end at 2500, so both
    // fall about halfway through a fade.
    EXPECT_NEAR(alphaAt(650), 0.5, 0.1) << "fading in";
    EXPECT_EQ(alphaAt(1500), 1);
    EXPECT_NEAR(alphaAt(2350), 0.5, 0.1) << "fading out over the last 300 ms";
    EXPECT_EQ(alphaAt(2600), 0);

    // The same demo is started again at another place and stopped at 300 ms, before the tap that
    // is due at 800.
    demo.startTapping(0ms, 2000ms, 10000ms, {900, 100});
    game.advance(300ms);
    demo.stop();
    game.advance(3s);
    EXPECT_EQ(view.alpha, 0);
    EXPECT_NE(view.spineView->animationState.current(1)->animation->name, "tap_anm")
        << "a stop in the first 800 ms prevents the tap";
    EXPECT_FALSE(demo.isRunning());
}

TEST_F(SharedParts, TheHintHandScribblesThreeStrokes) {
    Demo demo(game.app.spineManager, *host);
    DemoView& view = *demo.view;
    demo.startScribbling(0ms, 2000ms, 5000ms, {500, 500});
    // The start has no delay; 2 ms let it take effect before the time is taken as zero.
    game.advance(2ms);
    const engine::Duration start = game.engine().scheduler.now();
    // Moves the clock on to a time counted from start, so the calls must come in rising order.
    const auto at = [&](double ms) {
        game.advance(start + engine::Duration(ms) - game.engine().scheduler.now());
        return view.staticHand.position();
    };
    EXPECT_EQ(at(0), (engine::Vec2{-100, 140}));
    // After 300 ms the hand makes three strokes of 466.7 ms between x = -100 and x = 100. They end
    // at about 767, 1233 and 1700 ms, on the right, the left and the right again.
    EXPECT_NEAR(at(300 + 466.7).x, 100, 8);
    EXPECT_NEAR(at(300 + 2 * 466.7).x, -100, 8);
    const engine::Vec2 last = at(1710);
    EXPECT_NEAR(last.x, 100, 1);
    EXPECT_NEAR(last.y, 350, 1);
    EXPECT_LT(view.alpha, 1) << "fading out from 1700 ms";
    at(2010);
    EXPECT_EQ(view.alpha, 0);
    // Only alpha hides the hand at the end; the static hand stays switched on and the animated one
    // off.
    EXPECT_TRUE(view.staticHand.isVisible);
    EXPECT_FALSE(view.spineView->isVisible);
}

TEST_F(SharedParts, TheGamesRigsHoldEveryActSkinAndCueTheyName) {
    struct Rig {
        std::string name;
        std::vector<std::string> acts;
        std::vector<std::string> skins;
        std::map<std::string, std::string> cues; ///< An act, and the cue it must give.
    };
    std::vector<Rig> rigs{
        {"pitchy_tutorial", {"idle_anm", "tap_anm"}, {"yellow", "white"}},
        {"herold", {"celebration"}},
        {"firework", {"celebration"}},
        {"pitchy_pirate01", {"boat_idle", "shoot_anm"}},
        {"pitchy_fishCelebrate", {"idle_anm", "loop_anm"}},
        {"pitchy_beans",
         {"idle_to_sing", "idle_to_sing2", "stand_idle", "wrong_match", "water_idle", "celebrate_match",
          "celebrate_match_idle", "celebrate_loop"},
         {},
         {{"wrong_match", "incorrect"}, {"celebrate_match", "woohoo"}}},
    };
    // Every hat has a second skin with "_water" added. They go to rigs.back(), so pitchy_beans
    // must stay last in the list above, and this loop must run before the creatures are appended.
    for (const std::string skin :
         {"green_black_hat", "green_red_hat", "yellow_black_hat", "purple_orange_hat"})
        rigs.back().skins.insert(rigs.back().skins.end(), {skin, skin + "_water"});
    // The creatures' rigs are read from their settings, so a new pose is checked without a row
    // here. An empty skin name means that there is none to look for.
    for (const auto& [type, settings] : fishy::characterSettings())
        for (const fishy::Pose& pose : settings.poses)
            rigs.push_back({pose.spineDir,
                            {pose.swimAnim, pose.wakeUpAnim, pose.celebrationAnim},
                            pose.skin.empty() ? std::vector<std::string>{} : std::vector{pose.skin}});

    for (const Rig& rig : rigs) {
        SCOPED_TRACE(rig.name);
        const auto view = game.app.spineManager.createSpineView(*host, rig.name);
        ASSERT_TRUE(view);
        for (const std::string& act : rig.acts)
            EXPECT_TRUE(view->skeleton.data().findAnimation(act)) << act;
        for (const std::string& skin : rig.skins)
            EXPECT_TRUE(view->skeleton.setSkin(skin)) << skin;
        std::vector<std::string> heard;
        // The listener refers to heard and hangs on the view's scope; the view is destroyed at the
        // end of the round, while heard still exists.
        view->scope().on(view->animationState.onEvent,
                         [&heard](int, const std::string& cue) { heard.push_back(cue); });
        // Each act starts with an empty list and has one second to give its cue. Other cues may
        // come with it.
        for (const auto& [act, cue] : rig.cues) {
            heard.clear();
            view->animationState.setAnimationByName(1, act);
            game.advance(1s);
            EXPECT_THAT(heard, Contains(cue)) << act;
        }
        view->destroy();
    }
}

TEST_F(SharedParts, TheFinaleRainsConfettiOnceAndCallsBackWhenHidden) {
    Finale finale(game.app.engine.stage, game.app.audioManager);
    ASSERT_TRUE(finale.view);
    FinaleView& view = *finale.view;
    EXPECT_FALSE(view.isVisible);
    ASSERT_THAT(view.confetti, SizeIs(200));
    EXPECT_EQ(view.parent(), &game.root()) << "above every scene";

    int calls = 0;
    bool hiddenFirst = false;
    finale.start([&] {
        ++calls;
        hiddenFirst = !view.isVisible;
    });
    EXPECT_TRUE(view.isVisible);
    EXPECT_THAT(game.audio().playedFiles(), Contains(HasSubstr("finale.mp3")));
    // The pieces wait above the page, from its top edge up to two page heights (3072) over it.
    for (const FinaleView::Piece& piece : view.confetti) {
        EXPECT_GE(piece.image->x, 0);
        EXPECT_LE(piece.image->x, 2048);
        EXPECT_GE(piece.image->y, -2 * 1536);
        EXPECT_LE(piece.image->y, 0);
        EXPECT_GE(piece.startScale, 0.8);
        EXPECT_LE(piece.startScale, 1);
    }
    // The finale ends at 3500 ms, so the clock stops just before and just after. The further 10
    // seconds show that the callback does not come again.
    game.advance(3490ms);
    EXPECT_EQ(calls, 0);
    game.advance(20ms);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hiddenFirst);
    game.advance(10s);
    EXPECT_EQ(calls, 1);

    // The reference view must not be used after this, as release takes the view out of the tree.
    finale.release();
    EXPECT_FALSE(finale.view);
    EXPECT_EQ(game.root().find<FinaleView>(""), nullptr);
}

TEST_F(SharedParts, ConfettiRunsThroughEveryShapeAndTintAndFillsAWideScreen) {
    game.resize({1920, 1080});
    game.advance();
    Finale finale(game.app.engine.stage, game.app.audioManager);
    const FinaleView& view = *finale.view;
    // Tints repeat after four pieces and shapes after seven. They are read before start, so they
    // must be set when the view is built.
    EXPECT_EQ(view.confetti[0].image->tint, view.confetti[4].image->tint);
    EXPECT_EQ(view.confetti[0].image->size, view.confetti[7].image->size);
    EXPECT_EQ(view.confetti[0].image->tint, engine::Color::bytes(16, 193, 212));

    finale.start();
    const double margin = game.stage().screen().margin();
    // A 16:9 window shows 1536 * 16 / 9 = 2731 units across, 683 more than the page, or about 341
    // on each side.
    ASSERT_GT(margin, 300);
    double left = 0, right = 2048;
    for (const FinaleView::Piece& piece : view.confetti) {
        left = std::min(left, piece.image->x);
        right = std::max(right, piece.image->x);
    }
    // Both extremes began at the page's edges, so pieces that kept to the page would fail here.
    // Some must lie more than halfway into each margin.
    EXPECT_LT(left, -margin / 2);
    EXPECT_GT(right, 2048 + margin / 2);
    game.advance(4s); // Without a callback it only hides.
    EXPECT_FALSE(view.isVisible);
}

} // namespace
