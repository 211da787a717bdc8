/*
 * Advances an AnimationState over a rig with one bone and checks the poses it gives and the events
 * it reports. after() moves the clock and then applies the tracks to the skeleton, while a bare
 * advance() fires events without posing anything. Both signals write to heard, in the order they
 * come, with a completion noted as its track and its number of passes. The animations have simple
 * numbers, so that each expected value can be worked out from the time.
 */
#include "engine/core/scope.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton_reader.hpp"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;

// A first key later than 0 starts from the setup pose, so walk runs from x 0 to 100 in its second.
// Lengths come from the last key: 1s for walk and spin, 2s for jump, and none for still.
constexpr auto rig = R"({"slots": [], "animations": {
    "walk": {"bones": {"root": {"translate": [[1, 100, 0, "linear"]]}}, "events": [[0, "left"], [0.5, "right"]]},
    "jump": {"bones": {"root": {"translate": [[0, 0, -50], [2, 0, -250, "linear"]]}}, "events": [[2, "land"]]},
    "spin": {"bones": {"root": {"rotate": [[1, 350, "linear"]]}}},
    "still": {}}})";

struct AnimationStateTest : testing::Test {
    AnimationStateTest() {
        scope.on(state->onEvent, [this](int, const std::string& name) { heard.push_back(name); });
        scope.on(state->onComplete, [this](int track, int loops) {
            heard.push_back("track " + std::to_string(track) + " x" + std::to_string(loops));
        });
    }

    BonePose after(Duration step) {
        state->advance(step);
        state->apply(skeleton);
        return skeleton.pose().bones[0];
    }

    Diagnostics diagnostics;
    Scheduler scheduler{diagnostics};
    Scope scope{scheduler};
    std::shared_ptr<const SkeletonData> data = readSkeleton(rig);
    Skeleton skeleton{data};
    // Held by pointer so that a listener can destroy it in the middle of a step.
    std::unique_ptr<AnimationState> state = std::make_unique<AnimationState>(data);
    std::vector<std::string> heard;
};

TEST_F(AnimationStateTest, AOneShotCompletesOnceAndHoldsItsLastPose) {
    state->setAnimationByName(1, "jump");
    EXPECT_FALSE(state->setAnimationByName(1, "fly"));
    EXPECT_FALSE(state->addAnimationByName(1, "fly"));
    // Halfway from -50 to -250. The unknown names asked for above have left the jump running.
    EXPECT_EQ(after(1s).translation.y, -150);
    EXPECT_EQ(after(5s).translation.y, -250);
    EXPECT_EQ(after(5s).translation.y, -250);
    EXPECT_THAT(heard, ElementsAre("land", "track 1 x1"));
}

TEST_F(AnimationStateTest, ALoopReportsEveryPassWhateverTheStepAndWithoutBeingPosed) {
    for (const int steps : {1, 7, 135}) {
        heard.clear();
        state->setAnimationByName(1, "walk", true);
        // 2250 ms are two passes and a quarter, taken in one step, in 7, or in 135 of a sixtieth
        // of a second. The third "left" opens the third pass, and a quarter of the way gives x 25.
        for (int i = 0; i < steps; ++i)
            state->advance(2250.0ms / steps);
        EXPECT_THAT(heard, ElementsAre("left", "right", "track 1 x1", "left", "right", "track 1 x2", "left"));
        EXPECT_NEAR(after(0ms).translation.x, 25, 1e-6);
    }
}

TEST_F(AnimationStateTest, QueuedAnimationsStartWhenTheySaidTheyWould) {
    state->setAnimationByName(1, "walk", true);
    state->advance(1250ms);
    const auto jump = state->addAnimationByName(1, "jump").value();
    // The walk is 250 ms into its second pass, so the jump waits 750 ms for the end of it. The
    // spin waits for that, for the 2s of the jump and for its own 500 ms, 3250 in all.
    EXPECT_EQ(jump.delay, 750ms);
    EXPECT_EQ(jump.endTime, 2s);
    EXPECT_EQ(state->addAnimationByName(1, "spin", false, 500ms)->delay, 3250ms);

    heard.clear();
    EXPECT_EQ(after(1750ms).translation, (Vec2{0, -150}));
    // 3750 ms after queueing, the spin is 500 ms old: half of 350.
    EXPECT_EQ(after(2s).rotation, 175);
    EXPECT_THAT(heard, ElementsAre("right", "track 1 x2", "land", "track 1 x1"));
}

TEST_F(AnimationStateTest, QueueingOnAnIdleTrackStartsAtOnceAndSettingDropsTheQueue) {
    EXPECT_EQ(state->addAnimationByName(1, "spin")->delay, 0ms);
    state->advance(10s);
    EXPECT_EQ(state->addAnimationByName(1, "walk")->delay, 0ms);
    EXPECT_EQ(after(250ms).translation.x, 25);

    state->addAnimationByName(1, "spin");
    state->setAnimationByName(1, "jump");
    state->advance(10s);
    EXPECT_EQ(state->current(1)->animation->name, "jump");
}

TEST_F(AnimationStateTest, AHigherTrackOverridesOnlyWhatItKeys) {
    // Set from the highest track down, to show that the number decides and not the order of the
    // calls. The jump keys translation, so it replaces the walk's x of 50 as well; the rotation is
    // left to the spin.
    state->setAnimationByName(3, "jump");
    state->setAnimationByName(2, "spin");
    state->setAnimationByName(1, "walk");
    const BonePose pose = after(500ms);
    EXPECT_EQ(pose.translation, (Vec2{0, -100}));
    EXPECT_EQ(pose.rotation, 175);
}

TEST_F(AnimationStateTest, AMixBlendsTheShortWayRoundAndSurvivesBeingInterrupted) {
    EXPECT_FALSE(state->mixes.setMix("spin", "fly", 1s));
    state->mixes.setMix("spin", "walk", 400ms);
    state->mixes.setMix("walk", "still", 1s);
    state->setAnimationByName(1, "spin");
    state->advance(1s);

    state->setAnimationByName(1, "walk");
    const BonePose halfway = after(200ms);
    // Halfway from 350 to 0 by way of 360. The walk's x is 20 after 200 ms, and half of it counts.
    EXPECT_NEAR(halfway.rotation, 355, 1e-9);
    EXPECT_NEAR(halfway.translation.x, 10, 1e-9);

    heard.clear();
    state->setAnimationByName(1, "still");
    EXPECT_EQ(after(0ms).translation, halfway.translation);
    // The walk goes on while it fades: at 700 ms its x is 70, its own mix is over, and half of it
    // is left.
    EXPECT_NEAR(after(500ms).translation.x, 35, 1e-9);
    EXPECT_EQ(after(500ms).translation.x, 0);
    EXPECT_THAT(heard, ElementsAre("track 1 x1")) << "the walk is silent while it fades";
}

TEST_F(AnimationStateTest, AnAnimationWithoutLengthCannotHangAStep) {
    state->setAnimationByName(1, "still", true);
    state->setAnimationByName(2, "still");
    scope.on(state->onComplete, [&](int track, int) {
        // Queueing another animation of no length from its own completion could go round for ever
        // within one step. It completes once a step instead, and the looping one on track 1 just
        // once.
        if (track == 2)
            state->addAnimationByName(2, "still");
    });
    state->advance(1s);
    state->advance(1s);
    EXPECT_THAT(heard, ElementsAre("track 1 x1", "track 2 x1", "track 2 x1"));
}

TEST_F(AnimationStateTest, AListenerMayReplaceTheAnimationOrDestroyTheState) {
    state->setAnimationByName(1, "walk");
    state->setAnimationByName(2, "spin", true);
    scope.on(state->onEvent, [&](int, const std::string& name) {
        if (name == "left")
            state->setAnimationByName(1, "jump");
        else
            state.reset();
    });
    // The jump set during this step stands at its first key; it gets none of the 900 ms.
    EXPECT_EQ(after(900ms).translation.y, -50);
    // Called directly and not through after(), which would use the state again once "land" has
    // destroyed it. Nothing may be reported after that, not even the jump's completion.
    state->advance(5s);
    EXPECT_THAT(heard, ElementsAre("left", "land"));
}

} // namespace
} // namespace engine
