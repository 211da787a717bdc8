/*
 * Drives the beach gifts through simulated time and touches, and checks where their pictures stand
 * and which picked-up and dropped events they send. The fixture creates four gifts in one shifted
 * group, listens to their events and collects them as text in the order heard. Tests move the
 * clock to absolute moments, because the wiggles follow a fixed timetable, then press, move and
 * lift a finger at the centre of a gift's picture. Later checks in a test build on the time and
 * events before them, so their order matters.
 */
#include "interaction_fixture.hpp"
#include "metagame/interaction/gift_objects.hpp"

namespace quillo::metagame {
namespace {

using namespace support;
using namespace testing;

/// The four gifts in the sand, in the shipped order, in a group that lies 100 units to the right.
class GiftObjectsTest : public InteractionFixture {
protected:
    GiftObjectsTest() {
        sand.x = 100;
        scope.on(gifts.interactionObject, [this](GiftObject& gift, GiftState state) {
            heard.push_back(gift.id + (state == GiftState::pickedUp ? " picked up" : " dropped"));
        });
        // The x of each gift comes from the number already made: 200, 600, 1000 and 1400 inside
        // the group, which is 300 to 1500 in content coordinates.
        for (const char* id : {"ball", "surfboard", "snorkle", "floatie"})
            gifts.create(id, sand, {200.0 + 400 * static_cast<double>(gifts.objects().size()), 1300});
    }

    GiftObject& gift(std::size_t index) const { return *gifts.objects()[index]; }
    static engine::Vec2 centreOf(const GiftObject& gift) { return gift.view->contentBounds().centre(); }

    /// The gifts that are up in a wiggle.
    std::string wiggling() const {
        // Smaller y is higher up, so a gift counts only when it is less than 5 units below the top
        // of its wiggle. Ids come out in creation order, separated by spaces.
        std::string ids;
        for (const auto& gift : gifts.objects())
            if (gift->view->y < gift->home.y - GiftObject::wiggleHeight + 5)
                ids += (ids.empty() ? "" : " ") + gift->id;
        return ids;
    }

    // Takes a point on the scheduler's clock, not a length, so the time must not lie before the
    // present.
    void advanceTo(engine::Duration time) { game.advance(time - game.engine().scheduler.now()); }

    GiftObjects gifts{game.app};
    engine::Group& sand = world.add<engine::Group>();
    std::vector<std::string> heard;
    // Declared last and therefore destroyed first, before the list and the gifts that its listener
    // refers to.
    engine::Scope scope{game.engine().scheduler};
};

TEST_F(GiftObjectsTest, TakeTurnsToWiggleTwoAndAHalfSecondsApartEachEveryFive) {
    // Gift number i first peaks at i * 2500 + 320 ms and then every 5000 ms: the snorkle (2) at
    // 5320 and 10320, the floatie (3) at 7820. At 11300 ms all are down.
    const std::pair<engine::Duration, std::string> peaks[] = {
        {320ms, "ball"},           {2820ms, "surfboard"},
        {5320ms, "ball snorkle"},  {7820ms, "surfboard floatie"},
        {10320ms, "ball snorkle"}, {11300ms, ""}};
    for (const auto& [time, ids] : peaks) {
        advanceTo(time);
        EXPECT_EQ(wiggling(), ids) << time.count();
    }
    EXPECT_EQ(gift(0).view->rotation, 0);
    EXPECT_EQ(gift(0).view->y, 1300);

    // The ball peaks again at 15320 ms, so these two moments lie 150 ms before and 450 ms after
    // that peak, where the tilt has opposite signs.
    advanceTo(15170ms);
    EXPECT_GT(gift(0).view->rotation, 2) << "tilting one way as it rises";
    advanceTo(15770ms);
    EXPECT_LT(gift(0).view->rotation, -2);
}

TEST_F(GiftObjectsTest, NoneWigglesWhileOneIsHeldAndAHeldOneGrowsUnderTheFinger) {
    advanceTo(7000ms);
    game.press(centreOf(gift(3)));
    EXPECT_THAT(heard, ElementsAre("floatie picked up"));
    EXPECT_EQ(gift(3).touchId, 0);
    // Both are peak times on the normal timetable, for the surfboard and floatie and then for the
    // ball and snorkle.
    for (const auto time : {7820ms, 10320ms}) {
        advanceTo(time);
        EXPECT_EQ(wiggling(), "") << time.count();
    }
    EXPECT_EQ(gift(3).view->xScale, GiftObject::heldScale);

    game.move({1200, 500});
    EXPECT_THAT(centreOf(gift(3)), isNear({1200, 500}));
    // Content x 1200 less the group's offset of 100.
    EXPECT_EQ(gift(3).view->x, 1100) << "in the coordinates of its group";
    game.lift();
    EXPECT_THAT(heard, ElementsAre("floatie picked up", "floatie dropped"));
    EXPECT_FALSE(gift(3).touchId);
    // The old timetable still holds after the drop: 2820 + 2 * 5000 for the surfboard and 7820 +
    // 5000 for the floatie.
    advanceTo(12820ms);
    EXPECT_EQ(wiggling(), "surfboard floatie") << "the wiggles go on after the drop";
}

TEST_F(GiftObjectsTest, OnePickedUpMidWiggleStopsAndOneSentBackFliesHomeInAFifthOfASecond) {
    advanceTo(320ms);
    // Taken before the press, at the peak, so it is the raised centre. If the wiggle ran on under
    // the finger, the picture would sink away from this point.
    const engine::Vec2 finger = centreOf(gift(0));
    game.press(finger);
    game.advance(500ms);
    EXPECT_THAT(centreOf(gift(0)), isNear(finger)) << "the wiggle is over";
    EXPECT_EQ(gift(0).view->xScale, GiftObject::heldScale);

    game.lift();
    gift(0).putBack();
    game.advance(100ms);
    EXPECT_EQ(gift(0).view->xScale, 1);
    // Halfway through the 200 ms flight the gift should be about midway between finger and home.
    // The scale is back to 1 by then.
    EXPECT_NEAR(gift(0).view->y, (finger.y + 1300) / 2, 40);
    game.advance(110ms);
    EXPECT_EQ(gift(0).view->position(), gift(0).home);
    EXPECT_THAT(heard, ElementsAre("ball picked up", "ball dropped"));
}

TEST_F(GiftObjectsTest, TouchesTakeNothingThatDidNotBeginOnAVisibleGiftWhileTheModuleIsOn) {
    // The ball has come down from its first peak and the surfboard has not yet risen, so the
    // centres are those of gifts at rest.
    advanceTo(1300ms);
    game.press({1500, 300});
    game.move(centreOf(gift(1)));
    game.lift();
    EXPECT_THAT(heard, IsEmpty()) << "a touch that begins beside every gift";

    gifts.enable(false);
    game.tap(centreOf(gift(1)));
    EXPECT_THAT(heard, IsEmpty());
    gifts.enable(true);

    // A given gift stays hidden, and hides whatever lies under it from the touch.
    gift(2).view->moveTo(gift(1).view->position());
    gift(1).give();
    game.tap(centreOf(gift(1)));
    // Calling the pick-up directly shows that the gift itself refuses once given, not just the
    // touch handling.
    gift(1).pickUp(7, centreOf(gift(1)));
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_FALSE(gift(1).view->isVisible);

    game.press(centreOf(gift(0)));
    // Switching off in mid-hold cuts the touch off: the move leaves the ball at home, and the lift
    // reports no drop.
    gifts.enable(false);
    game.move({1000, 1000});
    game.lift();
    EXPECT_EQ(gift(0).view->position(), gift(0).home) << "a held gift no longer follows";
    EXPECT_THAT(heard, ElementsAre("ball picked up"));
}

TEST_F(GiftObjectsTest, AGiftWhosePictureIsGoneTakesNoPartInTouchesOrWiggles) {
    // Read while the picture is still in place, since the tap must land where it used to be.
    const engine::Vec2 onBall = centreOf(gift(0));
    gift(0).view->remove();
    // Passes the ball's first peak at 320 ms, so its turn to wiggle comes up without a picture.
    game.advance(500ms);
    game.tap(onBall);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THAT(game.takeCrashes(), IsEmpty());
}

} // namespace
} // namespace quillo::metagame
