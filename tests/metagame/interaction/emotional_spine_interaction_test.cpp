/*
 * Plays through how two partnered characters react to gifts and touches. Giving a gift or pressing
 * a character changes its state and often its partner's, and the tests follow that through
 * animations, sounds with their channels, reports and the visibility of the gift. The take helpers
 * hand over what has gathered since the last call, so a test empties them before the step it wants
 * to examine. Time moves only through the game's clock, which lets animations be caught midway or
 * after their end.
 */
#include "interaction_fixture.hpp"
#include "metagame/interaction/emotional_spine_interaction.hpp"
#include "metagame/interaction/gift_objects.hpp"

namespace quillo::metagame {
namespace {

using namespace support;
using namespace testing;
using State = EmotionalSpineInteraction::State;

// Deliberately beside finn's own position of (600, 900), so a gift centred on the finger can be
// told from one centred on the character.
constexpr engine::Vec2 onFinn{560, 930};
constexpr engine::Vec2 onHenn{1400, 930};

/// finn and henn side by side, and three gifts in the sand before them.
class GiftCharacters : public InteractionFixture {
protected:
    GiftCharacters() {
        // The partners are linked by hand, and both directions are needed: a gift to one makes the
        // other respond.
        finn.other = &henn;
        henn.other = &finn;
        // With the group shifted, a gift's own coordinates differ from the screen's by 100, so
        // putting it under a finger only works if they are converted.
        sand.x = 100;
        scope.on(gifts.interactionObject, [this](GiftObject& gift, GiftState state) {
            heard.push_back(gift.id + (state == GiftState::pickedUp ? " picked up" : " dropped"));
        });
    }

    EmotionalSpineInteraction& character(const std::string& id, engine::Vec2 at) {
        // The rig has to be on disk before the character is made, because its view looks for the
        // skeleton while being built.
        writeRigOf(id);
        return make<EmotionalSpineInteraction>(id, at);
    }

    static std::string playingOf(const EmotionalSpineInteraction& character) {
        return playing(*character.characterView().spineView);
    }

    // Members are built in this order, which gives finn channel 5 and henn 6, as the sound checks
    // expect.
    EmotionalSpineInteraction& finn = character("finn", {600, 900});
    EmotionalSpineInteraction& henn = character("henn", {1400, 900});
    GiftObjects gifts{game.app};
    engine::Group& sand = world.add<engine::Group>();
    GiftObject& ball = gifts.create("ball", sand, {200, 1300});
    GiftObject& surfboard = gifts.create("surfboard", sand, {500, 1300});
    GiftObject& snorkle = gifts.create("snorkle", sand, {800, 1300});
    std::vector<std::string> heard;
    // Declared last and so destroyed first, before the list its callback writes to.
    engine::Scope scope{game.engine().scheduler};
};

TEST_F(GiftCharacters, EachTakesTheNextChannelFromFiveAndPhillipIsMirrored) {
    const auto& penny = character("penny", {});
    const auto& phillip = character("phillip", {});
    const auto& again = make<EmotionalSpineInteraction>("finn");
    // Channels go by order of creation and not by name: the second finn gets 9 instead of sharing
    // 5.
    EXPECT_THAT((std::vector{finn.audioChannel, henn.audioChannel, penny.audioChannel, phillip.audioChannel,
                             again.audioChannel}),
                ElementsAre(5, 6, 7, 8, 9));
    EXPECT_EQ(phillip.characterView().spineView->xScale, -1);
    EXPECT_EQ(penny.characterView().spineView->xScale, 1);
    EXPECT_EQ(finn.objectId(), "ball");
    EXPECT_TRUE(finn.takesGifts());
    EXPECT_FALSE(finn.characterView().spineView->animationState.current(1)->loop);
    EXPECT_TRUE(penny.characterView().spineView->animationState.current(1)->loop);
}

TEST_F(GiftCharacters, TheWantedGiftGladdensTheCharacterAndItsPartnerAnswers) {
    finn.give(ball);
    EXPECT_EQ(finn.state, State::receiveCorrect);
    EXPECT_EQ(playingOf(finn), "recieveCA");
    // The partner's animation carries the opposite ending: respondWA answers recieveCA, and
    // respondCA answers recieveWA. The sound files follow the animation names.
    EXPECT_EQ(henn.state, State::respondCorrect);
    EXPECT_EQ(playingOf(henn), "respondWA");
    EXPECT_THAT(takeSounds(), ElementsAre(PlayedSound{"sounds/metagame/finn_recieveCA.wav", 5},
                                          PlayedSound{"sounds/metagame/henn_respondWA.wav", 6}));
    EXPECT_THAT(takeReports(), ElementsAre("drag ball successes 1"));
    EXPECT_EQ(finn.heldObject, &ball);
    // While held, the gift's own view is hidden. It shows again when the gift is replaced or taken
    // out.
    EXPECT_FALSE(ball.view->isVisible);

    game.advance(3s);
    EXPECT_EQ(finn.state, State::receiveCorrect) << "it stays glad after its animation";
    EXPECT_EQ(henn.state, State::respondCorrect);
}

TEST_F(GiftCharacters, AnotherGiftDisappointsItAndIsReportedAsAMissOfTheWantedOne) {
    finn.give(surfboard);
    EXPECT_EQ(finn.state, State::receiveWrong);
    EXPECT_EQ(playingOf(finn), "recieveWA");
    EXPECT_EQ(henn.state, State::respondWrong);
    EXPECT_EQ(playingOf(henn), "respondCA");
    EXPECT_THAT(takeSounds(), ElementsAre(PlayedSound{"sounds/metagame/finn_recieveWA.wav", 5},
                                          PlayedSound{"sounds/metagame/henn_respondCA.wav", 6}));
    // The surfboard was given, but the report names the ball, which is what finn wants.
    EXPECT_THAT(takeReports(), ElementsAre("drag ball penalties 1"));
}

TEST_F(GiftCharacters, ASecondGiftSendsTheFirstHomeAndOnlyAChangedStateSoundsAndReports) {
    finn.give(ball);
    // Emptied so that the lists below hold only what the second gift sets off.
    takeSounds();
    takeReports();
    finn.give(surfboard);
    EXPECT_EQ(finn.heldObject, &surfboard);
    EXPECT_TRUE(ball.view->isVisible);
    EXPECT_FALSE(surfboard.view->isVisible);
    EXPECT_THAT(takeSoundFiles(),
                ElementsAre("sounds/metagame/finn_recieveWA.wav", "sounds/metagame/henn_respondCA.wav"));
    EXPECT_THAT(takeReports(), ElementsAre("drag ball penalties 1"));

    // Both gifts are wrong, so the state stays receiveWrong, and with it sounds and reports stay
    // out. The gifts are exchanged all the same.
    finn.give(snorkle);
    EXPECT_EQ(finn.state, State::receiveWrong);
    EXPECT_THAT(takeSoundFiles(), IsEmpty());
    EXPECT_THAT(takeReports(), IsEmpty());
    EXPECT_TRUE(surfboard.view->isVisible);
    EXPECT_FALSE(snorkle.view->isVisible);
}

TEST_F(GiftCharacters, TouchingAGladCharacterPutsItsGiftBackIntoTheFinger) {
    finn.give(ball);
    takeSounds();
    // The press is not a tap here: holding a gift, finn hands it over, and both characters fall
    // back to idle without a sound.
    game.press(onFinn);
    EXPECT_THAT(heard, ElementsAre("ball picked up"));
    EXPECT_TRUE(ball.view->isVisible);
    EXPECT_THAT(ball.view->contentBounds().centre(), isNear(onFinn));
    EXPECT_EQ(finn.heldObject, nullptr);
    EXPECT_EQ(finn.state, State::idle);
    EXPECT_EQ(henn.state, State::idle);
    EXPECT_THAT(takeSounds(), IsEmpty());

    // By now the gift has grown to its held size, and it follows the finger until it is lifted.
    game.advance(150ms);
    EXPECT_EQ(ball.view->xScale, GiftObject::heldScale);
    game.move({900, 600});
    EXPECT_THAT(ball.view->contentBounds().centre(), isNear({900, 600}));
    game.lift();
    EXPECT_THAT(heard, ElementsAre("ball picked up", "ball dropped"));
    EXPECT_EQ(finn.state, State::idle) << "the hub decides what the drop does";
}

TEST_F(GiftCharacters, ATappedPartnerAnswersAgainOnceItsTapHasPlayed) {
    finn.give(ball);
    takeSounds();
    takeReports();
    game.tap(onHenn);
    game.tap(onHenn);
    EXPECT_EQ(henn.state, State::tapped);
    EXPECT_EQ(playingOf(henn), "tap");
    EXPECT_THAT(takeSounds(), ElementsAre(PlayedSound{"sounds/metagame/henn_tap.wav", 6}));
    EXPECT_THAT(takeReports(), ElementsAre("tap henn")) << "the second touch, while tapped, did nothing";

    // finn still holds the right gift, so henn returns to its answer instead of idle and sounds it
    // once more.
    game.advance(1s);
    EXPECT_EQ(henn.state, State::respondCorrect);
    EXPECT_EQ(playingOf(henn), "respondWA");
    EXPECT_THAT(takeSounds(), ElementsAre(PlayedSound{"sounds/metagame/henn_respondWA.wav", 6}));
}

TEST_F(GiftCharacters, ATouchCountsAsItBeginsWhileEnabledWhateverItDoesAfter) {
    // A disabled character ignores the tap altogether, which is why one report and not two is
    // expected at the end.
    finn.enable(false);
    game.tap(onFinn);
    EXPECT_EQ(finn.state, State::idle);
    finn.enable(true);
    game.press(onFinn);
    EXPECT_EQ(finn.state, State::tapped);
    // The finger leaves and lifts elsewhere, yet the tap begun by the press runs to its end.
    game.move({1500, 200});
    game.lift();
    game.advance(1100ms);
    EXPECT_EQ(finn.state, State::idle);
    EXPECT_EQ(playingOf(finn), "idle");
    EXPECT_THAT(takeReports(), ElementsAre("tap finn"));
}

TEST_F(GiftCharacters, TheThoughtBubbleGrowsOutAndShrinksAwayAndIsThereEvenWithoutASkeleton) {
    // Made without writeRigOf, so there is no skeleton to load. That is logged, and the bubble is
    // built regardless.
    auto& penny = make<EmotionalSpineInteraction>("penny", {1000, 900});
    EXPECT_THAT(logged("<emotionalSpineInteractionView>"),
                ElementsAre("<emotionalSpineInteractionView>: Couldn't create simple spine interaction view: "
                            "assets/spines/penny/skeleton.json"));
    const engine::Group& bubble = *penny.characterView().thoughtBubble;
    EXPECT_FALSE(bubble.isVisible);
    EXPECT_EQ(bubble.xScale, EmotionalSpineInteractionView::bubbleFolded);
    EXPECT_EQ(bubble.y, -500);

    penny.showThoughtBubble();
    EXPECT_TRUE(bubble.isVisible);
    game.advance(350ms);
    EXPECT_EQ(bubble.xScale, 1);
    // 500 above the character, and the wanted gift's picture 50 above the bubble's centre at 0.6.
    const engine::Node& picture = *bubble.children()[0];
    // Children are taken by position: first the bubble's picture, then the gift upon it. Counting
    // from the character at 900, the centres are 900 - 500 = 400 and 400 - 50 = 350.
    const engine::Node& gift = *bubble.children()[1];
    EXPECT_THAT(picture.contentBounds(), Eq(engine::Bounds::around({1000, 400}, {120, 120})));
    EXPECT_THAT(gift.contentBounds(), Eq(engine::Bounds::around({1000, 350}, {60, 60})));

    penny.hideThoughtBubble();
    // After 200 ms it is still shrinking and must stay visible. Only when that is over, by 350 ms,
    // is it hidden.
    game.advance(200ms);
    EXPECT_TRUE(bubble.isVisible);
    game.advance(150ms);
    EXPECT_FALSE(bubble.isVisible);
    EXPECT_EQ(bubble.xScale, EmotionalSpineInteractionView::bubbleFolded);
}

} // namespace
} // namespace quillo::metagame
