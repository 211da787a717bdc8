/*
 * Follows the simple props through their states: skeletons that play a tap and return to idle, a
 * picture that swaps with another, and a hotspot that reacts to its place on the screen. The props
 * are reached through touches at content points, while the hotspot is driven by calling its update
 * by hand. Animation lengths come from the fixture's rigs, 2 seconds for an idle and 1 for a tap
 * unless a test writes its own. Reading the sounds also empties the list, so each check sees only
 * what was played since the previous one.
 */
#include "interaction_fixture.hpp"
#include "metagame/interaction/hotspot_interaction.hpp"
#include "metagame/interaction/simple_image_interaction.hpp"
#include "metagame/interaction/simple_spine_interaction.hpp"

namespace quillo::metagame {
namespace {

using namespace support;
using namespace testing;

using SimpleInteractions = InteractionFixture;

const SpineView& spineOf(const SimpleSpineInteraction& prop) {
    return *prop.spineInteractionView().spineView;
}

TEST_F(SimpleInteractions, ATapOnAnEntrancePlaysItsTapAndSoundAndOpensItsActivity) {
    writeRigOf("castle");
    auto& castle = make<SimpleSpineInteraction>("castle", {1000, 800});
    int opened = 0;
    castle.onActivated = [&] { ++opened; };
    game.advance();
    EXPECT_EQ(playing(spineOf(castle)), "idle");
    EXPECT_TRUE(castle.spineInteractionView().spineView->animationState.current(1)->loop);

    game.tap({1000, 800});
    EXPECT_EQ(castle.state, SimpleSpineInteraction::State::tapped);
    EXPECT_EQ(playing(spineOf(castle)), "tap");
    EXPECT_THAT(takeSoundFiles(), ElementsAre("sounds/metagame/castle.wav"));
    // The activity opens at once on the tap, without waiting for the animation to end.
    EXPECT_EQ(opened, 1);

    // After 900 ms the 1 second tap animation is still running, so the second touch is ignored.
    // The further 200 ms carry it past the end and back to idle.
    game.tap({1000, 800});
    game.advance(900ms);
    EXPECT_THAT(takeSoundFiles(), IsEmpty()) << "a tap while it plays its tap does nothing";
    EXPECT_EQ(opened, 1);
    game.advance(200ms);
    EXPECT_EQ(castle.state, SimpleSpineInteraction::State::idle);
    EXPECT_EQ(playing(spineOf(castle)), "idle");

    game.tap({1000, 800});
    EXPECT_EQ(opened, 2);
}

TEST_F(SimpleInteractions, ASkeletonPropIgnoresDragsAndTouchesWhileItIsDisabled) {
    writeRigOf("gull");
    auto& gull = make<SimpleSpineInteraction>("gull", {1000, 800});
    // The disallowed drag comes first, while the gull is enabled, so that only its 86 units can be
    // what rules it out.
    swipe({1000, 800}, {1086, 800});
    EXPECT_EQ(gull.state, SimpleSpineInteraction::State::idle) << "86 units to the side is a drag";
    gull.enable(false);
    game.tap({1070, 830});
    EXPECT_EQ(gull.state, SimpleSpineInteraction::State::idle);
    gull.enable(true);
    // Moves 85 units sideways and 340 down, which still counts as a tap. The one sound found below
    // shows that the two refused touches were silent.
    swipe({1070, 660}, {1155, 1000});
    EXPECT_EQ(gull.state, SimpleSpineInteraction::State::tapped) << "85 to the side, whatever the height";
    EXPECT_THAT(takeSoundFiles(), ElementsAre("sounds/metagame/gull.wav"));
}

TEST_F(SimpleInteractions, AGullWithoutLoopIdlePlaysItsIdleOnceAndOnceMoreAfterATap) {
    writeRigOf("gull");
    auto& gull = make<SimpleSpineInteraction>("gull", {1000, 800});
    // Half a second beyond the 2 second idle. The finished entry stays current on the track, so it
    // can still be inspected.
    game.advance(2500ms);
    const engine::TrackEntry& idle = *spineOf(gull).animationState.current(1);
    EXPECT_EQ(idle.animation->name, "idle");
    EXPECT_TRUE(idle.finished());

    game.tap({1070, 830});
    game.advance(1100ms);
    EXPECT_EQ(playing(spineOf(gull)), "idle");
    // The idle that follows a tap is again a single run, not a loop.
    EXPECT_FALSE(spineOf(gull).animationState.current(1)->loop);
    EXPECT_EQ(gull.state, SimpleSpineInteraction::State::idle);
}

TEST_F(SimpleInteractions, APropWithoutItsSkeletonIsAnEmptyGroupThatTakesNoTouches) {
    // No rig has been written, so the skeleton cannot load. The interaction is still created, with
    // a view that has no children.
    auto& bouy = make<SimpleSpineInteraction>("bouy", {1000, 800});
    EXPECT_THAT(logged("<simpleSpineInteractionView>"),
                Contains("<simpleSpineInteractionView>: Couldn't create simple spine interaction view: "
                         "assets/spines/bouy/skeleton.json"));
    EXPECT_THAT(bouy.spineInteractionView().children(), IsEmpty());
    game.tap({1000, 730});
    // Switching the animation off must also work when there is no skeleton to act on.
    bouy.enableAnimation(false);
    EXPECT_EQ(bouy.state, SimpleSpineInteraction::State::idle);
}

TEST_F(SimpleInteractions, AnAnimationThatTheSkeletonLacksIsLoggedAndTheOldOneGoesOn) {
    // The rig has an idle but no tap, so the record names an animation that the skeleton cannot
    // play.
    writeRig("castle", {{"idle", 2}});
    auto& castle = make<SimpleSpineInteraction>("castle", {1000, 800});
    game.tap({1000, 800});
    EXPECT_THAT(
        logged("<simpleSpineInteractionView>"),
        ElementsAre("<simpleSpineInteractionView>: Couldn't play animation tap because it's not real."));
    EXPECT_EQ(playing(spineOf(castle)), "idle");
}

TEST_F(SimpleInteractions, TheConchSwapsItsPicturesWithEveryTapWhileEnabled) {
    auto& conch = make<SimpleImageInteraction>("conch", {1000, 800});
    // Reads both flags together, so each check also proves that exactly one of the two pictures is
    // visible.
    const auto shown = [&] {
        const auto& view = conch.imageView();
        return std::pair(view.idleImage->isVisible, view.tapImage->isVisible);
    };
    EXPECT_EQ(shown(), std::pair(true, false));
    game.tap({1070, 830});
    EXPECT_EQ(shown(), std::pair(false, true));
    // 100 units to the side, beyond the 85 that a tap may wander, so the pictures stay as they
    // were.
    swipe({1070, 830}, {1170, 830});
    EXPECT_EQ(shown(), std::pair(false, true)) << "a drag";
    game.tap({1070, 830});
    EXPECT_EQ(shown(), std::pair(true, false));
    conch.enable(false);
    game.tap({1070, 830});
    EXPECT_EQ(shown(), std::pair(true, false));
}

TEST_F(SimpleInteractions, AHotspotOpensAsItComesWellOntoTheScreenAndClosesAsItLeaves) {
    writeRig("hotspotThought", {{"activate", 0.5}, {"deactivate", 0.5}});
    auto& hotspot = make<HotspotInteraction>("hotspot", {1024, 500});
    const SpineView& spine = *hotspot.spineInteractionView().spineView;
    // It starts closed, even though it already stands well inside the screen; the first update
    // opens it.
    EXPECT_EQ(playing(spine), "deactivate");
    EXPECT_EQ(hotspot.state, HotspotInteraction::State::deactivated);
    EXPECT_TRUE(hotspot.updates());

    hotspot.update();
    EXPECT_EQ(hotspot.state, HotspotInteraction::State::activated);
    EXPECT_EQ(playing(spine), "activate");
    game.advance(300ms);
    hotspot.update();
    // Had the second update started the animation afresh, the time played would be back near zero.
    EXPECT_GT(played(spine), 250ms) << "no second start";

    // Shifts the world so that the hotspot lands at x = 150 on the screen, inside the margin of
    // 200 at the left edge.
    world.x = 150 - 1024;
    hotspot.update();
    EXPECT_EQ(playing(spine), "deactivate");
    // Updates on each step while it is out of frame. The closing animation must run on through
    // them, to about 300 ms.
    for (int i = 0; i < 3; ++i) {
        game.advance(100ms);
        hotspot.update();
    }
    EXPECT_GT(played(spine), 250ms);

    world.x = 0;
    hotspot.update();
    EXPECT_EQ(playing(spine), "activate");
    // Coming back into frame starts the opening from its beginning rather than resuming the
    // earlier run.
    EXPECT_LT(played(spine), 100ms);
}

} // namespace
} // namespace quillo::metagame
