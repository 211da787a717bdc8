/*
 * Moves boats, ships and planes across a layer made of two halves and checks, on the simulated
 * clock, where they are and which half holds them. The fixture builds both halves, then launch
 * creates an object, places it and starts its drift. The tests advance the game by chosen times
 * and compare x with the start plus speed times time. Taps and swipes go through the simulated
 * game as well, and their effect is read from the object's state, its height and the sounds
 * played.
 */
#include "interaction_fixture.hpp"
#include "metagame/interaction/simple_moving_interaction.hpp"

namespace quillo::metagame {
namespace {

using namespace support;
using namespace testing;

class Drifting : public InteractionFixture {
protected:
    Drifting() {
        // Both inner groups hang under the half's outer group, so setting that group's x moves
        // everything in the half.
        for (LayerHalf* half : {&layer.halfA, &layer.halfB}) {
            auto& group = world.add<engine::Group>();
            half->group = group;
            half->unsortedGroup = group.add<engine::Group>();
            half->sortedGroup = group.add<engine::Group>();
        }
        layer.halfB.group->x = -halfWidth; // To the left of A, where a boat heading left goes next.
    }

    /// Made in one half's sorted group, as the hub places it.
    SimpleMovingInteraction& launch(const std::string& id, LayerHalf& half, engine::Vec2 at) {
        auto& made = make<SimpleMovingInteraction>(id);
        half.sortedGroup->insert(*made.view);
        made.view->moveTo(at);
        // The drift counts from the position set just above, so the object has to be placed before
        // it starts.
        made.startMoving(layer, halfWidth);
        return made;
    }

    bool isIn(const SimpleMovingInteraction& object, const LayerHalf& half) const {
        return object.view->parent() == half.sortedGroup.get();
    }

    WorldLayer layer;
};

TEST_F(Drifting, TheBoatDriftsThroughOneHalfAndIntoTheOther) {
    auto& boat = launch("boat", layer.halfA, {2200, 1000});
    EXPECT_TRUE(boat.travels());
    EXPECT_EQ(boat.view->anchor, (engine::Vec2{0, 1}));
    // Takes a time on the scheduler's clock, not a step, so small overshoots of earlier advances
    // do not add up.
    const auto advanceTo = [&](double seconds) {
        game.advance(engine::Seconds(seconds) - game.engine().scheduler.now());
    };
    advanceTo(18);
    // At 60 units a second the boat has gone 1080 and stands near 1120.
    EXPECT_NEAR(boat.view->x, 2200 - 60 * 18, 2);

    const double intoB = 2200.0 / 60; // About 36.7 s.
    advanceTo(intoB - 0.1);
    EXPECT_TRUE(isIn(boat, layer.halfA));
    advanceTo(intoB + 0.1);
    EXPECT_TRUE(isIn(boat, layer.halfB));
    // B lies one halfWidth to the left, so x 0 of A is x halfWidth of B. A tenth of a second later
    // the boat is 6 units further.
    EXPECT_NEAR(boat.view->x, halfWidth - 60 * 0.1, 2) << "where x 0 of A lies";

    // Across all of B and past its edge by its own width, then on into A at its far end.
    const double intoA = intoB + (halfWidth + 300) / 60;
    advanceTo(intoA - 0.1);
    EXPECT_TRUE(isIn(boat, layer.halfB));
    advanceTo(intoA + 0.1);
    EXPECT_TRUE(isIn(boat, layer.halfA));
    // The boat left B at x -300, wholly past the edge, and halfWidth is added to that for its
    // place in A.
    EXPECT_NEAR(boat.view->x, halfWidth - 300 - 60 * 0.1, 2);
}

TEST_F(Drifting, AShipHeadingRightEntersTheOtherHalfBehindItsEdgeAndIsSortedByHeight) {
    layer.halfB.group->x = halfWidth;
    auto& lower = layer.halfB.sortedGroup->add<engine::Group>();
    lower.y = 1200;
    auto& higher = layer.halfB.sortedGroup->add<engine::Group>();
    higher.y = 200;
    // Starts one second, at 80 units a second, before the point where its 300 units of width would
    // cross the edge. After 1.1 s it is 8 units past that point, near -292 in B.
    auto& ship = launch("pirateShip", layer.halfA, {halfWidth - 300 - 80, 900});
    game.advance(1100ms);
    ASSERT_TRUE(isIn(ship, layer.halfB));
    EXPECT_NEAR(ship.view->x, -300 + 80 * 0.1, 3);
    const auto children = layer.halfB.sortedGroup->children();
    EXPECT_EQ(children[0].get(), &higher);
    EXPECT_EQ(children[1].get(), ship.view.get());
    EXPECT_EQ(children[2].get(), &lower) << "the lowest in front";
}

TEST_F(Drifting, TheDriftStopsWhenTheOtherHalfIsGone) {
    auto& plane = launch("plane", layer.halfA, {110, 300});
    // Removed before the plane reaches the edge at x 0, so there is no half to pass into and it
    // halts exactly there.
    layer.halfB.group->remove();
    game.advance(1100ms);
    EXPECT_TRUE(isIn(plane, layer.halfA));
    EXPECT_EQ(plane.view->x, 0);
    game.advance(1s);
    EXPECT_EQ(plane.view->x, 0);
}

TEST_F(Drifting, ATapBobsItThreeTimesWhileItDriftsOnAndAnotherTapMeanwhileDoesNothing) {
    auto& boat = launch("boat", layer.halfA, {1000, 1000});
    auto& plane = launch("plane", layer.halfA, {1500, 400});
    // The object drifts, so its centre is looked up at the moment of the tap.
    const auto tapOn = [&](const SimpleMovingInteraction& object) {
        game.tap(object.view->contentBounds().centre());
    };
    tapOn(boat);
    const engine::Duration tapped = game.engine().scheduler.now();
    const auto advanceTo = [&](engine::Duration sinceTap) {
        game.advance(tapped + sinceTap - game.engine().scheduler.now());
    };
    game.advance(500ms);
    swipe(plane.view->contentBounds().centre(), plane.view->contentBounds().centre() + engine::Vec2{100, 0});
    EXPECT_THAT(takeSoundFiles(), ElementsAre("sounds/metagame/boat.mp3", "sounds/metagame/plane.wav"))
        << "a swipe that ends on it taps it too";

    advanceTo(700ms);
    // Three bobs end between 4.1 and 4.3 s, about 1.4 s each, so 0.7 s is the middle of the first,
    // 50 units down.
    EXPECT_NEAR(boat.view->y, 1050, 1);
    EXPECT_LT(boat.view->x, 1000 - 40) << "the drift goes on";
    tapOn(boat);
    EXPECT_THAT(takeSoundFiles(), IsEmpty());

    advanceTo(4100ms);
    EXPECT_EQ(boat.state, SimpleMovingInteraction::State::tapped);
    advanceTo(4300ms);
    EXPECT_EQ(boat.state, SimpleMovingInteraction::State::idle);
    EXPECT_EQ(boat.view->y, 1000);
    // The plane was tapped at least half a second after the boat and needs that much longer to
    // come to rest.
    game.advance(500ms);
    EXPECT_EQ(plane.state, SimpleMovingInteraction::State::idle);
    EXPECT_EQ(plane.view->y, 400);

    boat.enable(false);
    tapOn(boat);
    EXPECT_THAT(takeSoundFiles(), IsEmpty());
    boat.enable(true);
    tapOn(boat);
    EXPECT_THAT(takeSoundFiles(), ElementsAre("sounds/metagame/boat.mp3"));
}

} // namespace
} // namespace quillo::metagame
