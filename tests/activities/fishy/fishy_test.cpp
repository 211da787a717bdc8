/*
 * Plays the colouring game from the hub with scripted touches, then checks which creatures wake,
 * what is left on the canvas, and what is saved and recorded. Each test names the activity game,
 * which hides the fixture's member: game is then the Fishy that enter() returned, while this->game
 * is the rig that supplies touches, time and sound. After changeLevel the tests advance 100 ms
 * before they use the creatures, so that the new level is in place.
 */
#include "activities/fishy/sample_points.hpp"
#include "fishy_play.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace quillo;
using namespace quillo::fishy;
using namespace support;
using namespace testing;
using nlohmann::json;

class Colouring : public FishyPlay {};

TEST_F(Colouring, AScriptedChildWinsEveryLayout) {
    // Logging is switched on before any play, because the last check searches the printed lines
    // for errors.
    game.app.logger.initChannels(std::vector<std::string>{"all"});
    for (int level = 1; level <= 45; ++level)
        for (int trial = 1; trial <= (level <= 5 ? 1 : 3); ++trial) {
            SCOPED_TRACE(std::to_string(level) + "_" + std::to_string(trial));
            Fishy& game = enter();
            game.changeLevel(level, trial);
            this->game.advance(100ms);
            const std::size_t creatures = game.sleeping().size();
            ASSERT_TRUE(winLevel());
            EXPECT_EQ(game.awake().size(), creatures);
            // Every layout is entered afresh from the hub, so each round also goes through leaving
            // and opening again.
            this->game.pressBack();
            this->game.advance(1500ms);
        }
    // Outside the loop, game is the rig again.
    EXPECT_THAT(game.system().printed, Not(Contains(StartsWith("<error>"))));
}

TEST_F(Colouring, HalfAPaintingOrAnEarlyOneWakesNothing) {
    Fishy& game = enter();
    game.changeLevel(6, 1);
    this->game.advance(100ms);
    const Creature& first = *game.sleeping()[0];
    const Creature& second = *game.sleeping()[1];

    // Half of the first creature.
    const auto& points = first.samplePoints;
    this->game.press(first.samplePosition(points[0]));
    // Point 0 is under the press and the loop adds the rest of the first half: of 23 points, 1 to
    // 10 are added, which makes 11.
    for (std::size_t i = 1; i < points.size() / 2; ++i) {
        this->game.move(first.samplePosition(points[i]));
        this->game.advance();
    }
    this->game.lift();
    this->game.advance(3s);
    EXPECT_FALSE(isAwake(first));

    // Dots on all of the second but around one point, then the first: its wake clears the page, and the
    // second's last dot comes too late.
    const auto& rest = second.samplePoints;
    const engine::Vec2 last = second.samplePosition(rest.back());
    for (const engine::Vec2 point : rest) {
        const engine::Vec2 at = second.samplePosition(point);
        // A brush 155 wide reaches 77.5 from its centre, so dots more than 80 away leave the last
        // point bare.
        if (std::hypot(at.x - last.x, at.y - last.y) > 80)
            this->game.tap(at);
    }
    this->game.advance(1s);
    ASSERT_FALSE(isAwake(second));
    ASSERT_TRUE(wake(first));
    this->game.tap(last);
    this->game.advance(3s);
    EXPECT_FALSE(isAwake(second));
    // The lost paint does no lasting harm: painted in full, the second creature still wakes.
    EXPECT_TRUE(wake(second));
}

TEST_F(Colouring, TheFirstLevelForgivesFourPointsAndTheOthersNone) {
    Fishy& game = enter();
    ASSERT_EQ(*game.getLevel(), 1);
    ASSERT_TRUE(game.hintTarget());
    EXPECT_EQ(game.canvas()->strokeWidth(), 155);
    // Works backwards from a page filled with paint: white dots are stamped on some sample points,
    // and the rest count as painted. Taking every third point spreads the dots out; five of them
    // use points 0 to 12, within the 18 of the shortest list. Dots are placed in the canvas's own
    // coordinates, hence the subtraction.
    const auto unpaintedPoints = [&](int level, int unpainted) {
        game.changeLevel(level, 1);
        this->game.advance(100ms);
        const Creature& creature = *game.sleeping().front();
        Sketchpad& canvas = *game.canvas();
        canvas.clear(canvas.strokeColor());
        for (int i = 0; i < unpainted; ++i) {
            auto& dot = canvas.add<engine::Circle>(18, engine::colors::white);
            dot.moveTo(creature.samplePosition(creature.samplePoints[i * 3]) - canvas.position());
            canvas.stampObject(dot);
        }
        this->game.advance(2s);
        return isAwake(creature);
    };
    EXPECT_TRUE(unpaintedPoints(1, 4));
    EXPECT_FALSE(unpaintedPoints(1, 5));
    EXPECT_FALSE(unpaintedPoints(2, 1));
    // With no dots the filled page does wake the creature, so the failure above comes from the one
    // bare point.
    EXPECT_TRUE(unpaintedPoints(2, 0));
}

TEST_F(Colouring, EachFiveColoursComeOnceAfterARefill) {
    Fishy& game = enter();
    const auto& colours = game.settings().colors;
    for (int round = 0; round < 4; ++round) {
        // The bag is emptied first, so that the next five draws come from a single refill. With
        // two colours left over, the five would mix two refills and could repeat one.
        while (!game.colorBag().empty())
            game.setRandomStrokeColor();
        std::vector<engine::Color> dealt;
        for (int i = 0; i < 5; ++i) {
            game.setRandomStrokeColor();
            dealt.push_back(game.canvas()->strokeColor());
            // The sleeping creatures must take on each new colour along with the canvas.
            for (const auto& creature : game.sleeping())
                EXPECT_EQ(creature->strokeColor, dealt.back());
        }
        EXPECT_THAT(dealt, UnorderedElementsAreArray(colours));
    }
}

TEST_F(Colouring, BumpsRubOutPaintAndCountAgainstTheChild) {
    Fishy& game = enter();
    game.changeLevel(6, 1);
    this->game.advance(100ms);
    const Creature& first = *game.sleeping()[0];
    ASSERT_TRUE(wake(first));
    const engine::Vec2 at = first.view->position();
    this->game.press(at);
    this->game.lift();
    this->game.advance();
    EXPECT_EQ(game.bumpCount(), 0) << "within half a second of a wake";

    // Passes the half second after a wake in which bumps are not counted.
    this->game.advance(600ms);
    // Paint all around it, then bump it twice, quickly.
    game.canvas()->clear(game.canvas()->strokeColor());
    this->game.audio().forget();
    // Two different fingers touch the creature one frame apart, so both bumps fall well within a
    // second.
    this->game.press(first.view->position(), 1);
    this->game.advance();
    this->game.lift(1);
    this->game.press(first.view->position(), 2);
    this->game.advance();
    this->game.lift(2);
    this->game.advance();
    // Both bumps count, but the sound and the penalty come only once for the pair.
    EXPECT_EQ(game.bumpCount(), 2);
    EXPECT_EQ(std::ranges::count_if(this->game.audio().playedFiles(),
                                    [](const std::string& file) { return file.ends_with("fishy/uhoh.wav"); }),
              1);
    // A point 100 units below the creature's outline. The page was filled with the stroke colour,
    // so white here can only come from rubbing out.
    const engine::Vec2 around =
        first.view->position() + engine::Vec2{0, first.view->originalOutlineHeight / 2 + 100};
    EXPECT_EQ(this->game.pixel(around), engine::colors::white) << "the paint around it is rubbed out";
    int penalties = 0;
    for (const json& record : records())
        penalties += record.value("penalties", 0);
    EXPECT_EQ(penalties, 1) << "reported once a second at most";
}

TEST_F(Colouring, APlayThroughAdaptsAndIsReported) {
    Fishy& game = enter();
    // Wakes one creature, bumps it the given number of times and finishes the level. The 600 ms
    // pass the time after a wake when bumps do not count, and the 1100 ms between taps let each be
    // reported, as penalties go out at most once a second.
    const auto bumpAndWin = [&](int bumps) {
        ASSERT_TRUE(wake(*game.sleeping().front()));
        this->game.advance(600ms);
        const Creature& awake = *game.awake().front();
        for (int i = 0; i < bumps; ++i) {
            this->game.tap(awake.view->position());
            this->game.advance(1100ms);
        }
        ASSERT_TRUE(winLevel());
        this->game.advance(500ms + 5300ms); // The celebration follows the last wake by half a second.
    };
    game.changeLevel(4);
    this->game.advance(100ms);
    bumpAndWin(3); // 3 creatures and 3 bumps: failed.
    EXPECT_EQ(storedLevel(), 4);
    EXPECT_THAT(game.emitters(), IsEmpty()) << "the bubbles end with their celebration";
    ASSERT_EQ(*game.getLevel(), 4);
    bumpAndWin(3);
    EXPECT_EQ(storedLevel(), 3) << "failed twice: one back";
    bumpAndWin(0);
    EXPECT_EQ(storedLevel(), 4) << "below the adaptive levels: one up";
    game.changeLevel(6);
    this->game.advance(100ms);
    bumpAndWin(0);
    EXPECT_EQ(storedLevel(), 8) << "no bump: a skip";

    std::vector<std::string> lifecycle;
    int successes = 0, penalties = 0, attempts = 0;
    for (const json& record : records()) {
        const std::string action = record.value("action", "");
        if (action == "activity_interaction") {
            EXPECT_EQ(record.value("type", ""), "drag");
            successes += record.value("successes", 0);
            penalties += record.value("penalties", 0);
            ++attempts;
        } else {
            lifecycle.push_back(action);
        }
    }
    // Level 4 is played twice and level 3 once, with three creatures each, then the first layout
    // of level 6 with four: 13 in all.
    EXPECT_EQ(successes, 3 + 3 + 3 + 4) << "one for each creature woken";
    // Two rounds had three bumps each. The finger may cause more while it paints, so six is the
    // least.
    EXPECT_GE(penalties, 6);
    // For whole numbers this is attempts >= successes + penalties; strokes that neither wake nor
    // bump add records of their own.
    EXPECT_GT(attempts, successes + penalties - 1);
    // The two failed rounds are reported as complete as well.
    EXPECT_EQ(std::ranges::count(lifecycle, "activity_level_complete"), 4);
}

TEST_F(Colouring, ALevelAddedAsARowCanBeReached) {
    LevelTable levels = trials();
    levels.push_back(levels.back()); // A new last level, on the layouts of the one before it.
    const int added = static_cast<int>(levels.size());
    // The activity must be redefined before enter() creates it. The table is captured by value, so
    // the factory keeps its own copy.
    game.scenes.activities.define(
        "fishy", [levels](App& app) { return std::make_unique<Fishy>(app, FishySettings(), levels); });
    Fishy& game = enter();
    // Starts on level 45, the last one in the standard table, and expects a win to lead on to 46.
    game.changeLevel(added - 1);
    this->game.advance(100ms);
    ASSERT_TRUE(winLevel());
    this->game.advance(500ms + 5300ms);
    EXPECT_EQ(storedLevel(), added);
    EXPECT_EQ(*game.getLevel(), added) << "the old last level no longer ends the session";
}

TEST_F(Colouring, BadFingersBreakNothing) {
    Fishy& game = enter();
    game.changeLevel(6, 1);
    this->game.advance(100ms);
    // Strokes off every edge, and a resize in the middle of one.
    this->game.press({-400, -300});
    this->game.slide({2500, 1900}, 300ms);
    this->game.resize({1920, 1080});
    this->game.slide({-500, 1700}, 300ms);
    this->game.lift();
    this->game.press({1024, 700});
    this->game.slide({1300, 700}, 200ms);
    this->game.resize({800, 600});
    this->game.slide({1600, 700}, 200ms);
    this->game.lift();
    this->game.advance(700ms);
    // This point was painted before the window shrank to 800 by 600, so the paint has to survive
    // that change of size.
    EXPECT_EQ(this->game.pixel({1300, 700}), game.canvas()->strokeColor()) << "a resize loses no paint";
    EXPECT_THAT(this->game.takeProblems(), IsEmpty());

    // Leaving in the half second before the celebration.
    while (game.sleeping().size() > 1)
        ASSERT_TRUE(wake(*game.sleeping().front()));
    // The last creature is woken on its own, so that the 200 ms count from its wake and leave
    // about 300 before the celebration.
    ASSERT_TRUE(wake(*game.sleeping().front()));
    this->game.advance(200ms);
    this->game.pressBack();
    this->game.advance(2s);
    EXPECT_FALSE(game.rootGroup());
    // All the creatures woke, but leaving before the celebration must not be recorded as a
    // completed level.
    const auto all = records();
    EXPECT_EQ(std::ranges::count_if(
                  all, [](const json& r) { return r.value("action", "") == "activity_level_complete"; }),
              0);
}

// One window to run in. GoogleTest adds the name to the test's name, so it must be unique and use
// only letters, digits and underscores.
struct Window {
    const char* name;
    engine::PixelSize size;
};

class EveryPose : public FishyPlay, public WithParamInterface<Window> {
protected:
    // FishyPlay is built before the WithParamInterface base; GetParam can be called this early
    // because it is static.
    EveryPose() : FishyPlay({}, {.window = GetParam().size}) {}
};

TEST_P(EveryPose, WakesMirroredOrNot) {
    Fishy& game = enter();
    // 15 poses, two directions and two scales make 60 cases in each window.
    for (const auto& [type, settings] : characterSettings())
        for (int pose = 1; pose <= static_cast<int>(settings.poses.size()); ++pose)
            for (const bool faceRight : {false, true})
                for (const double scale : {0.18, 0.3}) {
                    SCOPED_TRACE(type + " " + std::to_string(pose) + (faceRight ? " right " : " left ") +
                                 std::to_string(scale));
                    game.changeLevel(8, 1);
                    this->game.advance(100ms);
                    // Alone on the page.
                    while (!game.sleeping().empty())
                        ASSERT_TRUE(wake(*game.sleeping().front()));
                    game.changeLevel(8, 1);
                    const Creature& creature = game.createCharacter({.type = type,
                                                                     .at = {1024, 768},
                                                                     .scale = scale,
                                                                     .faceRight = faceRight,
                                                                     .poseIndex = pose});
                    // Mirroring and scaling may move the sample points but must not drop any.
                    ASSERT_EQ(creature.samplePoints.size(),
                              samplePoints(poseOf(type, pose)->samplePoints).size());
                    // The level's own creatures stay in the sleeping list and are only hidden. The
                    // const_cast is needed because the list gives read-only access.
                    for (const auto& other : game.sleeping())
                        if (other.get() != &creature)
                            const_cast<Creature&>(*other).view->isVisible = false;
                    // Painted once, where wake would try again, so a sample point that lands in
                    // the wrong place shows up as a failure.
                    paint(creature);
                    EXPECT_TRUE(this->game.advanceUntil([&] { return isAwake(creature); }, 2s));
                }
}

// 800 by 600 and 2048 by 1536 have the page's 4:3 shape at different pixel scales, while 1920 by
// 1080 adds margins at the sides.
INSTANTIATE_TEST_SUITE_P(Colouring, EveryPose,
                         Values(Window{"small", {800, 600}}, Window{"wide", {1920, 1080}},
                                Window{"large", {2048, 1536}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
