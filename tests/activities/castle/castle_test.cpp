/*
 * Plays the castle from the hub with scripted touches and checks its layouts, celebration, hint
 * hand, progression, records, pace and handling of stored levels. The tests move the game's clock
 * themselves and then read the castle's state, which is why many checks can name the very
 * millisecond. In the tests of Castles the local game is the castle and hides the fixture's member
 * of that name, which is reached as this->game. The stored level links one play to the next, so
 * the order of plays within a test matters.
 */
#include "castle_play.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace quillo;
using namespace quillo::castle;
using namespace support;
using namespace testing;
using nlohmann::json;

/// Each block of the castle lies within the screen.
void expectWhollyOnScreen(Game& game, const Castle& castle) {
    const engine::Bounds screen = game.stage().screen().visible();
    // Two opposite corners are enough: when the least and greatest points of an upright box are on
    // the screen, so is the rest of it.
    for (const PlacedBlock& block : castle.placedBlocks()) {
        const engine::Bounds bounds = block.image->contentBounds();
        EXPECT_TRUE(screen.contains({bounds.xMin, bounds.yMin}) &&
                    screen.contains({bounds.xMax, bounds.yMax}))
            << block.info.type << " in row " << block.info.row;
    }
}

/// Which of the world's layers holds a node: the lower, the further back.
std::ptrdiff_t layerOf(const Castle& castle, const engine::Node& node) {
    // Climbs to the ancestor that is a direct child of the world and returns its index there. A
    // node outside the world climbs to its own topmost ancestor, which matches no child, and the
    // result is then the number of children.
    const engine::Node* layer = &node;
    while (layer->parent() && layer->parent() != castle.world())
        layer = layer->parent();
    const auto children = castle.world()->children();
    return std::ranges::find_if(children, [&](const auto& child) { return child.get() == layer; }) -
           children.begin();
}

class Castles : public CastlePlay {};

TEST_F(Castles, AScriptedChildWinsEveryLayout) {
    game.app.logger.initChannels(std::vector<std::string>{"all"});
    // Levels 1 to 3 have one trial and levels 4 to 15 have two, which makes 3 + 24 = 27 layouts,
    // each with an entry of its own through the hub.
    for (int level = 1; level <= 15; ++level)
        for (int trial = 1; trial <= (level <= 3 ? 1 : 2); ++trial) {
            SCOPED_TRACE(std::to_string(level) + "_" + std::to_string(trial));
            Castle& game = enter();
            game.changeLevel(level, trial);
            ASSERT_TRUE(buildTheCastle());
            // Block indices start at 1, so a finished castle of 5 blocks would have 6 as its next
            // index.
            EXPECT_EQ(game.nextBlockIndex(), game.blockCount() + 1);
            EXPECT_EQ(static_cast<int>(game.placedBlocks().size()), game.blockCount());
            // The blocks are measured during the celebration, at the moment when the first level's
            // test expects the world to be zoomed out and shifted.
            this->game.advance(3100ms);
            expectWhollyOnScreen(this->game, game);
            leaveThroughTheHub();
            EXPECT_EQ(this->game.currentScene(), sceneNames::title);
        }
    EXPECT_THAT(game.system().printed, Not(Contains(StartsWith("<error>"))));
}

TEST_F(Castles, TheFirstLevelTeachesWithBucketsAndTheHand) {
    Castle& game = enter();
    EXPECT_EQ(*game.getLevel(), 1);
    EXPECT_THAT(this->game.audio().streamed(), Contains(HasSubstr("castle/background.mp3")));
    int crabsSeen = 0;
    // play() asks about each crab that is ready in each pass, so a crab that has to wait its turn
    // is counted more than once. That is why the count is only compared with zero.
    const bool won = play([&](const Crab& crab) {
        EXPECT_TRUE(crab.isTarget) << "level 1 has buckets only";
        ++crabsSeen;
        return true;
    });
    ASSERT_TRUE(won);
    EXPECT_GT(crabsSeen, 0);
    EXPECT_EQ(storedLevel(), 2);

    // The win: zoom, heralds from the door, crabs dancing on the two upper blocks, one firework, balloons.
    this->game.advance(3100ms);
    EXPECT_NEAR(game.world()->xScale, 0.9, 1e-9);
    EXPECT_NEAR(game.world()->y, -50, 1e-9);
    // Takes the test for visibility as an argument, because heralds and balloons are held by value
    // while crabs and fireworks are reached through pointers.
    const auto shown = [](const auto& list, auto visible) { return std::ranges::count_if(list, visible); };
    EXPECT_EQ(shown(game.heralds(), [](const Herald& h) { return h.view->isVisible; }), 1);
    EXPECT_EQ(shown(game.crabs(), [](const auto& c) { return c->view->isVisible; }), 2);
    EXPECT_EQ(shown(game.fireworks(), [](const auto& f) { return f->isVisible; }), 1);
    // The burst goes off behind the balloons, and they behind the castle.
    const auto burst = std::ranges::find_if(game.fireworks(), [](const auto& f) { return f->isVisible; });
    ASSERT_NE(burst, game.fireworks().end());
    const std::ptrdiff_t balloons = layerOf(game, *game.balloons().front().image);
    EXPECT_LT(layerOf(game, **burst), balloons);
    for (const PlacedBlock& block : game.placedBlocks())
        EXPECT_LT(balloons, layerOf(game, *block.image)) << block.info.type << " in row " << block.info.row;
    EXPECT_EQ(shown(game.balloons(), [](const Balloon& b) { return b.inFlight; }), 36);
    EXPECT_THAT(this->game.audio().playedFiles(),
                IsSupersetOf({HasSubstr("castle/celebration.mp3"), HasSubstr("cheer.mp3"),
                              HasSubstr("fireworkExplode_stolen.wav")}));

    // One balloon a touch, even where several overlap; the dancers take no taps.
    const Balloon* target = nullptr;
    // The tap has to land on the screen, so the balloon's centre must be within the visible part.
    // Going from 36 in flight to 35 then shows that the touch popped one balloon and not its
    // neighbours too.
    for (const Balloon& balloon : game.balloons())
        if (balloon.inFlight &&
            this->game.stage().screen().visible().contains(balloon.image->contentBounds().centre()))
            target = &balloon;
    ASSERT_TRUE(target);
    this->game.tap(target->image->contentBounds().centre());
    EXPECT_EQ(shown(game.balloons(), [](const Balloon& b) { return b.inFlight; }), 35);
    EXPECT_THAT(this->game.audio().playedFiles(), Contains(HasSubstr("balloonPop.wav")));

    // The back button does nothing from the win on.
    this->game.tap(engine::Vec2{100, 100});
    EXPECT_TRUE(game.rootGroup());
    // Together with the 3.1 s above this makes 7.1 s, the time the other tests also allow between
    // a win and the next level.
    this->game.advance(4s);
    EXPECT_EQ(*game.getLevel(), 2) << "the next level follows the celebration";
    EXPECT_TRUE(game.isLevelRunning());
    EXPECT_EQ(game.balloonsShown(), 0);
    EXPECT_TRUE(game.placedBlocks().empty());
    EXPECT_NEAR(game.world()->xScale, 1, 1e-9);
}

TEST_F(Castles, TheHintHandPointsAtTheFirstCrabsOnly) {
    Castle& game = enter();
    const Crab* first = nullptr;
    for (const auto& crab : game.crabs())
        if (crab->tappable)
            first = crab.get();
    ASSERT_TRUE(first);
    const DemoView* hand = game.rootGroup()->find<DemoView>("");
    ASSERT_TRUE(hand);
    this->game.advance(1200ms);
    EXPECT_GT(hand->alpha, 0.9) << "the hand shows from 0.8 s";
    // The point beside the crab is taken in the world's coordinates and converted; the hand's own
    // offset of 50 and 70 is added afterwards, so the world's zoom and shift do not act on it.
    const engine::Vec2 aim =
        game.world()->localToContent(engine::Vec2{first->xSink, first->ySink - 90}) + engine::Vec2{50, 70};
    EXPECT_NEAR(hand->x, aim.x, 1e-6);
    EXPECT_NEAR(hand->y, aim.y, 1e-6);
    tapCrab(*first);
    EXPECT_EQ(hand->alpha, 0) << "a tap stops it";

    // Once two blocks stand, new crabs come without the hand.
    ASSERT_TRUE(this->game.advanceUntil([&] {
        // The condition also does the playing: each time it is asked, it taps the crabs that are
        // fully up, then looks at the number of blocks.
        for (const auto& crab : game.crabs())
            if (crab->tappable && crab->view->isVisible &&
                this->game.engine().scheduler.now().count() - crab->responseTimer > 450)
                tapCrab(*crab);
        return game.placedBlocks().size() >= 2;
    }));
    // At 2400 ms from crab to crab, 8 s leave time for about three more. Nobody taps them, so the
    // castle must stay at two blocks.
    this->game.advance(8s);
    EXPECT_EQ(game.placedBlocks().size(), 2u);
    EXPECT_EQ(hand->alpha, 0);
}

TEST_F(Castles, AMistakenPlayThroughAdaptsAndIsReportedInOrder) {
    Castle& game = enter();
    ASSERT_TRUE(buildTheCastle()); // Level 1.
    this->game.advance(7100ms);
    ASSERT_TRUE(buildTheCastle()); // Level 2: all buckets, never adapts.
    EXPECT_EQ(storedLevel(), 3);
    this->game.advance(7100ms);
    ASSERT_EQ(*game.getLevel(), 3);
    const auto everyCrab = [](const Crab&) { return true; };
    // The level is still won, because the bucket crabs are tapped along with the others, but the
    // balloon crabs tapped on the way make it count as failed.
    ASSERT_TRUE(play(everyCrab)); // Every balloon crab tapped: failed.
    EXPECT_GT(game.balloonsTapped(), 0);
    EXPECT_EQ(storedLevel(), 3) << "failed on the first play: again";
    this->game.advance(7100ms);
    EXPECT_EQ(game.levelPlayCount(), 2);
    ASSERT_TRUE(play(everyCrab));
    EXPECT_EQ(storedLevel(), 2) << "failed on the replay: one back";
    this->game.advance(7100ms);
    ASSERT_EQ(*game.getLevel(), 2);
    ASSERT_TRUE(buildTheCastle());
    EXPECT_EQ(storedLevel(), 3);

    const std::vector<json> queued = records();
    std::vector<std::string> lifecycle;
    int lastInteraction = -1;
    // Records passed over by the loop still take up an index. A completion at index 12 therefore
    // needs its interaction at 11, with no record of another kind in between.
    for (int i = 0; i < static_cast<int>(queued.size()); ++i) {
        const std::string action = queued[i].value("action", "");
        if (action.rfind("activity", 0) != 0 || queued[i].value("activity", "") != "castle")
            continue;
        if (action == "activity_interaction") {
            lastInteraction = i;
            continue;
        }
        lifecycle.push_back(action + " " + std::to_string(queued[i].value("level", 0)));
        if (action == "activity_level_complete") {
            EXPECT_EQ(lastInteraction, i - 1) << "the winning tap comes first";
        }
    }
    // The start is recorded once the first level has begun.
    EXPECT_THAT(lifecycle,
                ElementsAre("activity_level_start 1", "activity_start 1", "activity_level_complete 1",
                            "activity_level_start 2", "activity_level_complete 2", "activity_level_start 3",
                            "activity_level_complete 3", "activity_level_start 3",
                            "activity_level_complete 3", "activity_level_start 2",
                            "activity_level_complete 2"));

    int penalties = 0, successes = 0;
    for (const json& record : queued)
        if (record.value("action", "") == "activity_interaction") {
            EXPECT_EQ(record.value("activity", ""), "castle");
            EXPECT_THAT(record.value("type", ""), AnyOf("tap", "miss"));
            penalties += record.value("penalties", 0);
            successes += record.value("successes", 0);
            // The default of 99 makes a record without a response time fail, where a default of 0
            // would let it pass.
            EXPECT_LT(record.value("responseTime", 99.0), 3.0) << "from the crab's rise";
        }
    EXPECT_GT(penalties, 0);
    EXPECT_GT(successes, 0);

    // Leaving stores nothing; the next entry repeats the stored level with a fresh count.
    this->game.advance(7100ms);
    this->game.tap(engine::Vec2{100, 100});
    this->game.advance(1500ms);
    EXPECT_FALSE(game.rootGroup());
    EXPECT_EQ(storedLevel(), 3);
    const auto castleRecords = records();
    // Searched from the end, since records of other activities may follow the castle's last one.
    const auto lastOfCastle =
        std::ranges::find_if(castleRecords.rbegin(), castleRecords.rend(),
                             [](const json& r) { return r.value("activity", "") == "castle"; });
    ASSERT_NE(lastOfCastle, castleRecords.rend());
    EXPECT_EQ(lastOfCastle->value("action", ""), "activity_leave");
    enter();
    EXPECT_EQ(*game.getLevel(), 3);
    EXPECT_EQ(game.levelPlayCount(), 1);
}

TEST_F(Castles, AnUntappedCrabSinksAndReportsOneMiss) {
    Castle& game = enter();
    std::vector<std::pair<const Crab*, double>> misses;
    // The crab and its time are noted before the inner handler runs, so nothing the castle does in
    // response can change the reading. The inner call keeps the game going as usual.
    game.targetMissed.wrap([&](const auto& inner, const Crab& crab) {
        misses.emplace_back(&crab, this->game.engine().scheduler.now().count() - crab.responseTimer);
        inner(crab);
    });
    const Crab* first = nullptr;
    for (const auto& crab : game.crabs())
        if (crab->tappable)
            first = crab.get();
    ASSERT_TRUE(first);
    // The first crab's miss is due at 3200 ms. The second crab rises at 2400 ms and would be
    // missed at 5600 ms at the earliest, so exactly one miss is expected here.
    this->game.advance(3300ms);
    ASSERT_THAT(misses, SizeIs(1));
    EXPECT_EQ(misses[0].first, first);
    EXPECT_NEAR(misses[0].second, 3200, 20) << "400 up, 2100 shown, 300 wait, 400 down";
    EXPECT_TRUE(first->isFree());

    // A crab tapped while it goes down still builds, and reports no miss; a second tap does nothing.
    misses.clear();
    const Crab* next = nullptr;
    ASSERT_TRUE(this->game.advanceUntil([&] {
        // Past 2700 ms, less than 500 ms are left of the 3200 ms after which an untapped crab is
        // reported.
        for (const auto& crab : game.crabs())
            if (crab->tappable && this->game.engine().scheduler.now().count() - crab->responseTimer > 2700)
                next = crab.get();
        return next != nullptr;
    }));
    const std::size_t before = game.placedBlocks().size();
    const engine::Vec2 at = next->view->contentBounds().centre();
    this->game.tap(at);
    this->game.tap(at);
    EXPECT_EQ(game.placedBlocks().size(), before + 1);
    // Runs well beyond the moment at which this crab would have been reported as missed.
    this->game.advance(1500ms);
    EXPECT_THAT(misses, IsEmpty());
}

TEST_F(Castles, CrabsComeAtTheLevelsPace) {
    Castle& game = enter();
    // responseTimer holds the clock time at which a crab rose, so the greatest one tells when the
    // newest crab came, whichever crab object was used for it.
    const auto latestRise = [&] {
        double latest = 0;
        for (const auto& crab : game.crabs())
            latest = std::max(latest, crab->responseTimer);
        return latest;
    };
    // The show time and 300 ms more: 2400 ms on the first level, 650 ms on the last.
    for (const auto& [level, pace] : {std::pair{1, 2400}, {5, 1400}, {6, 1325}, {15, 650}}) {
        SCOPED_TRACE(level);
        game.changeLevel(level, 1);
        const double began = this->game.engine().scheduler.now().count();
        EXPECT_NEAR(latestRise(), began, 0.01) << "the first crab comes at once";
        // Each round stops 1 ms before the next crab is due, when the latest rise must still be
        // the previous one, and then on the due moment. On level 15 the first round looks at 649
        // and 650 ms, the second at 1299 and 1300 ms.
        for (int crab = 1; crab <= 3; ++crab) {
            this->game.advance(engine::Duration(pace - 1));
            EXPECT_NEAR(latestRise(), began + (crab - 1) * pace, 0.01);
            this->game.advance(1ms);
            EXPECT_NEAR(latestRise(), began + crab * pace, 0.01);
        }
    }
}

TEST_F(Castles, TenFingersDrummingBreakNothing) {
    Castle& game = enter();
    // The fixed seed gives the same presses in each run, so a failure can be repeated.
    engine::Random random(3);
    for (int beat = 0; beat < 600; ++beat) {
        // All ten fingers are down before time moves on and before the first is lifted, so their
        // touches overlap.
        for (engine::TouchId finger = 0; finger < 10; ++finger)
            this->game.press({random.within(-300, 2300), random.within(0, 1536)}, finger);
        this->game.advance();
        for (engine::TouchId finger = 0; finger < 10; ++finger)
            this->game.lift(finger);
        this->game.advance();
        if (!game.isLevelRunning())
            break;
        // While the level runs, the next index stays one ahead of the blocks placed. A touch that
        // placed a block twice, or moved the index without placing one, would break this.
        EXPECT_EQ(static_cast<int>(game.placedBlocks().size()), game.nextBlockIndex() - 1);
    }
    EXPECT_THAT(this->game.takeProblems(), IsEmpty());
}

TEST_F(Castles, TwoFingersTapTwoCrabsAtOnce) {
    Castle& game = enter();
    // On the last level crabs follow each other after 650 ms, which soon brings two bucket crabs
    // up together.
    game.changeLevel(15, 1);
    std::vector<const Crab*> up;
    ASSERT_TRUE(this->game.advanceUntil(
        [&] {
            // Emptied each time the condition is asked, so that it holds only crabs that are up at
            // this moment.
            up.clear();
            for (const auto& crab : game.crabs())
                if (crab->tappable && crab->isTarget && crab->view->isVisible &&
                    this->game.engine().scheduler.now().count() - crab->responseTimer > 200)
                    up.push_back(crab.get());
            return up.size() >= 2;
        },
        60s));
    const std::size_t before = game.placedBlocks().size();
    // The second finger goes down with no lift and no advance of the clock in between. Each press
    // has its own touch id and must place its own block.
    this->game.press(up[0]->view->contentBounds().centre(), 1);
    this->game.press(up[1]->view->contentBounds().centre(), 2);
    this->game.advance();
    EXPECT_EQ(game.placedBlocks().size(), before + 2);
}

// One save file and the level it must lead to: name becomes part of the test's name, and file is
// the whole text of the save file.
struct StoredLevel {
    const char* name;
    const char* file;
    int level;
};

class StoredCastleLevel : public CastlePlay, public WithParamInterface<StoredLevel> {
protected:
    // The comma expression writes the save file before the base class receives the folder's path,
    // because the game reads the folder as it starts.
    StoredCastleLevel()
        : CastlePlay(
              {}, {.documents = (documents.write("appSaveData.json", GetParam().file), documents.path())}) {}
    // Static, since an ordinary member would not be constructed until after the base class, whose
    // constructor arguments already use it. The cases share the folder, and each writes its own
    // text under the same file name.
    static inline TempFolder documents;
};

TEST_P(StoredCastleLevel, IsClampedIntoTheLevels) {
    // Numbers are cut to a whole level and held within 1 to 15, so 4.6 gives 4 and 1e300 gives 15.
    // Text in place of a number gives level 1.
    EXPECT_EQ(*enter().getLevel(), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(Castles, StoredCastleLevel,
                         Values(StoredLevel{"negative", R"({"CURRENT_ACTIVITY_LEVEL1castle": -3})", 1},
                                StoredLevel{"zero", R"({"CURRENT_ACTIVITY_LEVEL1castle": 0})", 1},
                                StoredLevel{"huge", R"({"CURRENT_ACTIVITY_LEVEL1castle": 1e300})", 15},
                                StoredLevel{"fractional", R"({"CURRENT_ACTIVITY_LEVEL1castle": 4.6})", 4},
                                StoredLevel{"text", R"({"CURRENT_ACTIVITY_LEVEL1castle": "seven"})", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
