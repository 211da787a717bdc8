/*
 * Plays the real activity with simulated fingers and checks winning, the choice of the next level,
 * mistakes, dragging, singing and the celebration. Each test enters from the hub, jumps to a level
 * with changeLevel and advances 100 ms before it touches anything. Within a test the local game is
 * the activity and hides the fixture's member of that name, so this->game is the driver with the
 * clock, fingers, sound and printed log. The level numbers are places in the real trial table, so
 * a change to that table can upset what a test expects of singers and islands.
 */
#include "pitchy_play.hpp"

namespace {

using namespace quillo;
using namespace quillo::pitchy;
using namespace support;
using namespace testing;
using nlohmann::json;

class Singing : public PitchyPlay {};

TEST_F(Singing, AScriptedChildWinsEveryLayout) {
    // Set before the first level, so that the check for printed errors at the end covers the whole
    // run.
    game.app.logger.initChannels(std::vector<std::string>{"all"});
    for (int level = 1; level <= static_cast<int>(trials().size()); ++level)
        for (int trial = 1; trial <= static_cast<int>(trials()[level - 1].size()); ++trial) {
            // Levels and trials count from 1 but the table from 0: level 3, trial 2 is
            // trials()[2][1].
            const std::string name = trials()[level - 1][trial - 1].level;
            SCOPED_TRACE(std::to_string(level) + "/" + std::to_string(trial) + " " + name);
            Pitchy& game = enter();
            game.changeLevel(level, trial);
            this->game.advance(100ms);
            ASSERT_TRUE(winLevel());
            // Back out and wait, since the next round's enter opens the game from the hub again.
            this->game.pressBack();
            this->game.advance(1500ms);
        }
    // Outside the loop, game is the fixture's driver again, not the activity.
    EXPECT_THAT(game.system().printed, Not(Contains(StartsWith("<error>"))));
}

} // namespace

namespace {

/// The game's own choice of the next level, over the real trial table, after real mistakes: mistakes by the
/// count of notes, and tutorials never skipped.
TEST_F(Singing, TheNextLevelFollowsTheMistakes) {
    Pitchy& game = enter();
    // A character of another note, put on a group of two islands and taken off again: one mistake each time.
    struct Wrong {
        const Singer* character = nullptr;
        // Where the singer swam when it was chosen. It is dragged back here after each mistake, so
        // the same singer and island serve again.
        engine::Vec2 water;
        const Island* island = nullptr;
    };
    // The first free singer still in the water, of another note than the given one; null accepts
    // any note.
    const auto movable = [&](const Singer* other) -> const Singer* {
        for (const auto& character : game.characters())
            if (!character->stationary && character->swimming && character.get() != other &&
                (!other || character->cohort != other->cohort))
                return character.get();
        return nullptr;
    };
    const auto prepare = [&]() -> Wrong {
        for (const auto& socket : game.sockets()) {
            const std::vector<Island*> group = game.getSocketsWithId(socket->id);
            if (group.size() != 2)
                continue;
            // A mistake needs two notes side by side, so one island must already be held. If both
            // are empty, a free singer is put on the first.
            const Singer* held = group[0]->character ? group[0]->character.get() : group[1]->character.get();
            if (!held && (held = movable(nullptr))) {
                drag(*held, perch(*group[0]));
                this->game.advance(400ms);
            }
            const Singer* wrong = held ? movable(held) : nullptr;
            // The wrong singer goes to whichever island of the pair is empty.
            if (wrong)
                return {wrong, wrong->view->position(), group[0]->character ? group[1] : group[0]};
        }
        return {};
    };

    struct Case {
        int level, play, notes, mistakes, expected;
    };
    // Rows of one level and play must stand together with rising mistakes, because the count only
    // grows within a play. For the first play of level 6, up to 2 mistakes lead to level 8, 3 or 4
    // to level 7, and 5 back to 6. The second play of level 5 differs from the first: 5 mistakes
    // lead to 4 instead of 5.
    const Case cases[] = {
        {4, 1, 2, 0, 5},   {4, 1, 2, 5, 5},   {5, 1, 2, 0, 6},   {5, 1, 2, 5, 5},   {5, 2, 2, 5, 4},
        {6, 1, 2, 0, 8},   {6, 1, 2, 2, 8},   {6, 1, 2, 3, 7},   {6, 1, 2, 4, 7},   {6, 1, 2, 5, 6},
        {6, 2, 2, 5, 5},   {11, 1, 2, 0, 13}, {12, 1, 2, 0, 13}, {14, 1, 2, 0, 16}, {17, 1, 2, 0, 18},
        {18, 1, 3, 0, 19}, {19, 1, 3, 0, 20}, {51, 1, 4, 0, 20},
    };
    std::optional<std::pair<int, int>> playing;
    Wrong wrong;
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", play " + std::to_string(c.play) + ", " +
                     std::to_string(c.mistakes) + " mistakes");
        // An empty optional equals no pair, so the first row starts a level. A row of the same
        // play carries on with the mistakes made so far: going from 2 to 3 on level 6 takes one
        // more.
        if (playing != std::pair{c.level, c.play}) {
            game.changeLevel(c.level, 1);
            this->game.advance(100ms);
            ASSERT_EQ(game.levelPlayCount(), c.play);
            playing = {c.level, c.play};
            // The pointers in wrong belong to the level just left, whose singers are gone.
            wrong = {};
        }
        ASSERT_EQ(game.distinctNotes().size(), static_cast<std::size_t>(c.notes));
        // The cap of 10 ends the loop if a wrong pair is not counted; the assertion after it then
        // reports the shortfall.
        for (int attempt = 0; game.mistakeCount() < c.mistakes && attempt < 10; ++attempt) {
            if (!wrong.character)
                wrong = prepare();
            ASSERT_TRUE(wrong.character);
            drag(*wrong.character, perch(*wrong.island));
            this->game.advance(400ms);
            drag(*wrong.character, wrong.water);
            this->game.advance(400ms);
        }
        ASSERT_EQ(game.mistakeCount(), c.mistakes);
        EXPECT_EQ(game.getNextLevelIndex(), c.expected);
    }
    EXPECT_FALSE(game.isTutorialLevel(52));
    EXPECT_EQ(game.mergedLayouts().size(), 97u);
}

TEST_F(Singing, MistakesHooksAndRecordsOfAPlay) {
    Pitchy& game = enter();
    game.changeLevel(6, 1);
    this->game.advance(100ms);
    ASSERT_EQ(game.layout()->sockets.size(), 4u);
    const std::vector<Island*> group = game.getSocketsWithId(1);
    // Two different notes into the first group.
    std::vector<const Singer*> notes;
    // Takes the first singer, then the first one whose note differs from it.
    for (const auto& character : game.characters())
        if (notes.empty() || (notes.size() == 1 && character->cohort != notes.front()->cohort))
            notes.push_back(character.get());
    drag(*notes[0], perch(*group[0]));
    drag(*notes[1], perch(*group[1]));
    this->game.advance(300ms);
    EXPECT_EQ(game.mistakeCount(), 1);
    EXPECT_TRUE(notes[0]->mismatched && notes[1]->mismatched);
    // One taken off clears the other's wrong look; put back where it was, no new mistake.
    this->game.press(notes[1]->view->position());
    this->game.advance();
    EXPECT_FALSE(notes[0]->mismatched);
    this->game.lift();
    this->game.advance(400ms);
    // A press and lift without a move returns the singer to its island.
    EXPECT_EQ(group[1]->character.get(), notes[1]) << "released where it was: back on its island";
    EXPECT_EQ(game.mistakeCount(), 1);

    ASSERT_TRUE(winLevel());
    // Read after winLevel, whose own drags may add mistakes, and before the wait in which the next
    // level gets stored.
    const int mistakes = game.mistakeCount();
    this->game.advance(5s);
    int penalties = 0, successes = 0;
    for (const json& record : records())
        if (record.value("action", "") == "activity_interaction") {
            EXPECT_EQ(record.value("type", ""), "drag");
            penalties += record.value("penalties", 0);
            successes += record.value("successes", 0);
        }
    // The records and mistakeCount follow different rules: putting the same singer back leaves the
    // count at 1 but is recorded as a penalty again.
    EXPECT_GE(penalties, 2) << "the wrong pair, and again when put back";
    EXPECT_EQ(successes, 2) << "one for each group solved";
    // The same thresholds as the level 6 rows of the table above, now seen in the saved level.
    EXPECT_EQ(storedLevel(), mistakes <= 2 ? 8 : mistakes <= 4 ? 7 : 6);
}

TEST_F(Singing, TwoFingersDragTwoCharacters) {
    Pitchy& game = enter();
    game.changeLevel(9, 1);
    this->game.advance(100ms);
    const Singer& first = *game.characters()[0];
    const Singer& second = *game.characters()[1];
    this->game.press(first.view->position(), 1);
    this->game.press(second.view->position(), 2);
    this->game.advance();
    EXPECT_THAT(game.heldCharacters(), SizeIs(2));
    this->game.move({700, 200}, 1);
    this->game.move({1300, 200}, 2);
    this->game.advance();
    EXPECT_EQ(first.view->position(), (engine::Vec2{700, 200}));
    EXPECT_EQ(second.view->position(), (engine::Vec2{1300, 200}));
    // Far outside on both axes: x is held at 200 and y at 1416.
    this->game.move({-500, 2000}, 1);
    this->game.advance();
    EXPECT_EQ(first.view->position(), (engine::Vec2{200, 1536 - 120})) << "kept inside the drag bounds";
    this->game.lift(1);
    this->game.lift(2);
    this->game.advance(400ms);
    EXPECT_THAT(game.heldCharacters(), IsEmpty());
}

TEST_F(Singing, ALevelThatEndsUnderAFingerLetsGoOfItsSinger) {
    game.app.logger.initChannels(std::vector<std::string>{"all"});
    Pitchy& game = enter();
    game.changeLevel(9, 1);
    this->game.advance(100ms);
    this->game.press(game.characters()[0]->view->position(), 1);
    this->game.advance();
    ASSERT_THAT(game.heldCharacters(), SizeIs(1));
    // The singer goes with its level while the finger is still down, and the finger goes on.
    game.changeLevel(6, 1);
    this->game.advance(100ms);
    // Positions of the new level's singers. Finger 1 is still down from the old level, and its
    // moves must not carry any of them off.
    std::vector<engine::Vec2> places;
    for (const auto& character : game.characters())
        places.push_back(character->view->position());
    this->game.move({700, 200}, 1);
    this->game.advance(200ms);
    this->game.lift(1);
    this->game.advance(500ms);
    EXPECT_THAT(game.heldCharacters(), IsEmpty());
    for (std::size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(game.characters()[i]->view->position(), places[i]) << "singer " << i + 1;
    EXPECT_THAT(this->game.system().printed, Not(Contains(StartsWith("<error>"))));
}

TEST_F(Singing, AGlideBackToAnIslandFilledMeanwhileEndsInTheWater) {
    Pitchy& game = enter();
    game.changeLevel(6, 1);
    this->game.advance(100ms);
    const std::vector<Island*> group = game.getSocketsWithId(1);
    const Singer& a = *game.characters()[0];
    const Singer& b = *game.characters()[1];
    drag(a, perch(*group[0]));
    this->game.advance(300ms);
    ASSERT_EQ(group[0]->character.get(), &a);
    // Finger 1 lifts a off its island and lets go over an occupied one, so that it glides back; meanwhile
    // finger 2 puts b on a's island.
    const std::vector<Island*> other = game.getSocketsWithId(2);
    // The third singer fills an island of the second group, so that a, let go over it later, finds
    // no room.
    drag(*game.characters()[2], perch(*other[0]), 3);
    this->game.advance(300ms);
    this->game.press(a.view->position(), 1);
    this->game.advance();
    this->game.slide(perch(*other[0]), 100ms, 1);
    this->game.lift(1);
    this->game.advance();
    drag(b, perch(*group[0]), 2);
    this->game.advance(500ms);
    EXPECT_EQ(group[0]->character.get(), &b);
    EXPECT_TRUE(a.swimming) << "into the water beside it";
    // Counts singers at exactly this point: a must not have come to rest on top of b.
    int onIt = 0;
    for (const auto& character : game.characters())
        if (character->view->position() == perch(*group[0]))
            ++onIt;
    EXPECT_EQ(onIt, 1);
}

TEST_F(Singing, ACharacterGlidingHomeIsLetGoOnceThoughItsFingerPressesAgain) {
    Pitchy& game = enter();
    game.changeLevel(6, 1);
    this->game.advance(100ms);
    const Island& taken = *game.getSocketsWithId(2)[0];
    drag(*game.characters()[2], perch(taken), 3);
    this->game.advance(300ms);
    const Singer& gliding = *game.characters()[0];
    const Singer& next = *game.characters()[1];
    const engine::Vec2 home = gliding.view->position();
    // One interaction is recorded each time a singer is let go, so this counts the releases so
    // far.
    const auto drops = [&] {
        return std::ranges::count_if(records(), [](const json& record) {
            return record.value("action", "") == "activity_interaction";
        });
    };
    // Taken after the setup drag, which has left a record of its own.
    const auto before = drops();
    this->game.press(home, 1);
    this->game.advance();
    this->game.slide(perch(taken), 100ms, 1);
    this->game.lift(1); // Over a full island: it glides home.
    this->game.advance();
    // A gliding singer keeps its touchId after the lift. The same finger now presses another
    // singer, and ending that second touch must not let go of the first one again.
    ASSERT_TRUE(gliding.touchId) << "still on its way";
    this->game.press(next.view->position(), 1);
    this->game.advance();
    // The gliding singer no longer counts as held, although its touchId is still set.
    ASSERT_THAT(game.heldCharacters(), ElementsAre(&next));
    this->game.move({1000, 300}, 1);
    this->game.advance();
    this->game.lift(1);
    this->game.advance(500ms);
    EXPECT_EQ(gliding.view->position(), home);
    EXPECT_FALSE(gliding.touchId);
    EXPECT_EQ(drops() - before, 2) << "each let go once";
}

TEST_F(Singing, AHeldCharacterSingsUntilLetGo) {
    Pitchy& game = enter();
    game.changeLevel(6, 1);
    this->game.advance(100ms);
    const Singer& held = *game.characters()[0];
    // Clears the list of played files, so that the next check sees sounds from this hold alone.
    this->game.audio().forget();
    this->game.press(held.view->position());
    this->game.advance(250ms);
    EXPECT_THAT(this->game.audio().playedFiles(), Contains(HasSubstr(held.noteSounds.front())));
    EXPECT_EQ(held.state, SingerState::singing);
    this->game.advance(800ms);
    EXPECT_EQ(held.state, SingerState::idle) << "standing in the finger";
    this->game.audio().forget();
    // The hold has now lasted 250 + 800 + 2000 = 3050 ms, past the repeat at 2.7 s.
    this->game.advance(2000ms);
    EXPECT_THAT(this->game.audio().playedFiles(), Contains(HasSubstr(held.noteSounds.front())))
        << "again at 2.7 s";
    this->game.move({1024, 200});
    this->game.lift();
    // The first 3 s let anything already under way finish; the next 3 s are longer than the 2.7 s
    // repeat, so a song that still went on would be heard.
    this->game.advance(3s);
    this->game.audio().forget();
    this->game.advance(3s);
    EXPECT_THAT(this->game.audio().playedFiles(), Not(Contains(HasSubstr(held.noteSounds.front()))));
}

} // namespace

namespace {

TEST_F(Singing, TwoRanksThatSingOneNoteMaySwap) {
    Pitchy& game = enter();
    game.changeLevel(21, 1); // Notes 4, 9, 4 from the first rank to the last.
    this->game.advance(100ms);
    std::vector<Island*> islands = game.getSocketsWithId(1);
    // The islands need not come in rank order, and the drags below rely on islands[0] being the
    // first rank.
    std::ranges::sort(islands, {}, [](const Island* island) { return island->order; });
    const auto ofOrder = [&](int order) -> const Singer& {
        for (const auto& character : game.characters())
            if (character->order == order)
                return *character;
        throw std::logic_error("no such rank");
    };
    // Ranks 1 and 3 change places. Both sing note 4, so the islands still sound 4, 9, 4, and no
    // mistake may be counted.
    drag(ofOrder(3), perch(*islands[0]));
    drag(ofOrder(2), perch(*islands[1]));
    drag(ofOrder(1), perch(*islands[2]));
    this->game.advance(300ms);
    EXPECT_EQ(game.mistakeCount(), 0);
    EXPECT_TRUE(std::ranges::none_of(game.characters(), [](const auto& c) { return c->touchable; }))
        << "it sounds right, so it is right";
}

TEST_F(Singing, AFishWithNoRoomIsNotShown) {
    Pitchy& game = enter();
    game.changeLevel(6, 1);
    this->game.advance(100ms);
    ASSERT_TRUE(winLevel());
    // Scaled after the win but before the wait in which the fish appear, so that they find no free
    // water.
    game.sockets().front()->setScale(40); // An island that covers the sea.
    this->game.advance(1000ms + 2500ms);
    // All 14 fish are still made; the lack of room shows in their visibility, not in their number.
    ASSERT_THAT(game.fish(), SizeIs(14));
    for (const CelebrationFish& fish : game.fish())
        EXPECT_FALSE(fish.spineGroup->isVisible);
}

} // namespace
