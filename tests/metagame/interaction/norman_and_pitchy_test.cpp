/*
 * Tests the two characters that run longer performances: a fisherman whose tap leads to a random
 * catch, and a pair of singers that act as one. Both ignore further taps until the performance
 * ends, so the tests advance the clock just past the sum of the animation lengths written into
 * their rigs. The fisherman's outcome is random, so his results are checked as proportions and
 * sets of allowed values rather than as a fixed sequence.
 */
#include "interaction_fixture.hpp"
#include "metagame/interaction/norman_interaction.hpp"
#include "metagame/interaction/pitchy_interaction.hpp"

#include <set>

namespace quillo::metagame {
namespace {

using namespace support;
using namespace testing;

using Fisherman = InteractionFixture;

constexpr engine::Vec2 onNorman{1000, 800};

TEST_F(Fisherman, CatchesSomethingGoodInFourTapsOfFiveAndShowsItAsASkin) {
    const auto& record = interactionSettings().at("norman");
    // The rig gets a skin for each object on either list, so whatever he draws can be shown.
    std::vector<std::string> skins = record.objects.positive;
    skins.insert(skins.end(), record.objects.negative.begin(), record.objects.negative.end());
    writeRig("norman", {{"idle", 2}, {"tap", 1}, {"positive", 1.5}, {"negative", 1.5}}, skins);
    auto& norman = make<NormanInteraction>("norman", onNorman);

    int positive = 0;
    constexpr int casts = 100;
    for (int i = 0; i < casts; ++i) {
        game.tap(onNorman);
        // The skin is already chosen at the moment of the tap, before the animation that shows the
        // catch.
        const std::string skin(norman.spineInteractionView().spineView->skeleton.skin());
        ASSERT_EQ(skin, norman.lastCatch);
        ASSERT_THAT(skins, Contains(skin));
        // Adds 1 for a good catch and 0 for a bad one.
        positive += std::ranges::count(record.objects.positive, skin);
        ASSERT_EQ(norman.state, SimpleSpineInteraction::State::tapped);
        // A cast takes 1 second of tap and 1.5 of catch. At 2400 ms he is still busy and the extra
        // tap must be ignored; at 2600 ms he is idle again.
        game.advance(2400ms);
        game.tap(onNorman); // While he fishes.
        game.advance(200ms);
        ASSERT_EQ(norman.state, SimpleSpineInteraction::State::idle) << i;
    }
    // The count is random with a mean of 80 and a standard deviation of sqrt(100 * 0.8 * 0.2) = 4,
    // so 12 allows three deviations either way.
    EXPECT_NEAR(positive, casts * 0.8, 12);
    // One report for each cast: the second tap of each round, made while he fishes, adds none.
    EXPECT_THAT(takeReports(), AllOf(SizeIs(casts), Each(Eq("tap norman"))));
    EXPECT_THAT(takeSounds(), IsEmpty()) << "he has no tap sound";
}

TEST_F(Fisherman, PlaysTheSoundsThatHisAnimationsCallFor) {
    writeRig("norman",
             {{"idle", 2},
              {"tap", 1, {{0.2, "cast"}, {0.6, "splash"}}},
              {"positive", 1, {{0.3, "reel"}, {0.5, "positive"}, {0.7, "wave"}}},
              {"negative", 1, {{0.3, "reel"}, {0.5, "negative"}}}},
             {"boot", "bottle", "ring", "clamshell", "conch", "pirateHook", "sanddollar", "starfishPurple",
              "starfishYellow", "starfishRed", "bandaid", "underoos"});
    auto& norman = make<NormanInteraction>("norman", onNorman);
    std::set<std::string> heard;
    for (int i = 0; i < 12; ++i) {
        game.tap(onNorman);
        // Just over the 1 second of tap plus 1 second of catch, so all the events of one cast have
        // fired.
        game.advance(2100ms);
        const auto sounds = takeSoundFiles();
        const bool positive =
            std::ranges::count(interactionSettings().at("norman").objects.positive, norman.lastCatch);
        // Two sounds come from the tap and two from the catch. The "wave" event in the good catch
        // has no sound, so that case also gives four.
        ASSERT_THAT(sounds, SizeIs(4));
        EXPECT_THAT(std::vector(sounds.begin(), sounds.begin() + 3),
                    ElementsAre("sounds/metagame/norman_cast.wav", "sounds/metagame/norman_splash.wav",
                                "sounds/metagame/norman_reel.wav"));
        if (positive)
            EXPECT_THAT(sounds[3], MatchesRegex("sounds/metagame/norman_positive[123]\\.wav"));
        else
            EXPECT_EQ(sounds[3], "sounds/metagame/norman_negative1.wav");
        heard.insert(sounds[3]);
    }
    // Three good files and one bad one are possible. Three different ones therefore mean that at
    // least two of the good ones were heard.
    EXPECT_THAT(heard, SizeIs(Ge(3))) << "the positive sounds are chosen at random";
}

class Singers : public InteractionFixture {
protected:
    // The pair already exists here, since member initialisers run before the constructor's body.
    Singers() {
        pitchy.onActivated = [this] { ++opened; };
    }

    // Called while the members are being initialised, before the counter declared after the pair
    // is set, so it must not use that counter. The rig is written first because making the pair
    // loads it.
    PitchyInteraction& makePair() {
        writeRig("pitchy_beans", {{"stand_idle", 2}, {"idle_to_sing_no_strikes", 1}},
                 {PitchyInteraction::firstSkin, PitchyInteraction::secondSkin});
        return make<PitchyInteraction>("pitchy", {1024, 900});
    }

    std::vector<std::string> animations() const {
        std::vector<std::string> names;
        for (const auto& singer : pitchy.spineViews)
            names.push_back(playing(*singer->spineView));
        return names;
    }

    PitchyInteraction& pitchy = makePair();
    int opened = 0;
};

// Their region lies 79 units towards the middle of each singer, and 220 up.
constexpr engine::Vec2 onFirst{1024 - 360 + 79, 680};
// The second singer is mirrored, so the same offset of 79 is subtracted: x is 1305 here, against
// 743 for the first.
constexpr engine::Vec2 onSecond{1024 + 360 - 79, 680};

TEST_F(Singers, StandFacingEachOtherInTheirOwnHats) {
    ASSERT_THAT(pitchy.spineViews, SizeIs(2));
    const auto& first = *pitchy.spineViews[0];
    const auto& second = *pitchy.spineViews[1];
    EXPECT_EQ(first.x, -360);
    EXPECT_EQ(second.x, 360);
    EXPECT_EQ(first.xScale, 1);
    // A negative scale flips the second singer to face the first.
    EXPECT_EQ(second.xScale, -1);
    EXPECT_EQ(first.spineView->skeleton.skin(), "green_black_hat");
    EXPECT_EQ(second.spineView->skeleton.skin(), "green_red_hat");
    EXPECT_THAT(animations(), Each(Eq("stand_idle")));
    EXPECT_TRUE(first.spineView->animationState.current(1)->loop);
}

TEST_F(Singers, ATapOnEitherMakesBothSingOnceAndOpensTheirActivity) {
    game.tap(onSecond);
    EXPECT_THAT(animations(), Each(Eq("idle_to_sing_no_strikes")));
    // A single sound, although two skeletons sing.
    EXPECT_THAT(takeSoundFiles(), ElementsAre("sounds/pitchy/6a.wav"));
    EXPECT_EQ(opened, 1);
    game.tap(onFirst);
    EXPECT_EQ(opened, 1) << "not while they sing";

    // The song lasts 1 second in this rig, so both are back in their idle and accept taps again.
    game.advance(1100ms);
    EXPECT_EQ(pitchy.state, PitchyInteraction::State::idle);
    EXPECT_THAT(animations(), Each(Eq("stand_idle")));
    game.tap(onFirst);
    EXPECT_EQ(opened, 2);
}

TEST_F(Singers, ADragAcrossThemOrATapWhileDisabledDoesNothing) {
    // One unit more than a tap may wander. It is done while the pair is still enabled, so only the
    // distance can be the reason that nothing happens.
    swipe(onFirst, onFirst + engine::Vec2{86, 0});
    pitchy.enable(false);
    game.tap(onSecond);
    EXPECT_EQ(opened, 0);
    EXPECT_THAT(animations(), Each(Eq("stand_idle")));
    EXPECT_THAT(takeSoundFiles(), IsEmpty());
}

} // namespace
} // namespace quillo::metagame
