/*
 * Checks the confirmation, error and spinner popups through the navigation, as a player would meet
 * them: show, tap a named button, then look at the overlay and at the callbacks that ran. Each
 * recorded callback notes which overlay was up when it was called, so one list proves both the
 * order of the calls and whether the popup had already made way. Most helpers run a frame after
 * acting; where a test needs the state before that frame, it taps through the game directly.
 */
#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "lib/rest/parent_model.hpp"
#include "scenes/common/popups.hpp"
#include "scenes/common/service_request.hpp"
#include "support/game.hpp"

#include <gmock/gmock.h>

namespace quillo {
namespace {

using namespace engine;
using namespace support;
using testing::DoubleNear;
using testing::ElementsAre;

struct CommonPopups : testing::Test {
    CommonPopups() {
        game.defineBlank(sceneNames::welcome);
        game.app.start();
        game.advance();
    }

    // Returns a reference, so callers need no null check: a missing overlay or node throws, which
    // GoogleTest reports as a failure naming both.
    Node& shown(std::string_view name) {
        Scene* overlay = game.engine().scenes.overlay();
        Node* found = overlay ? overlay->find(name) : nullptr;
        if (!found)
            throw std::logic_error("No " + std::string(name) + " on " + game.overlay());
        return *found;
    }
    // A node of that name which is not a text makes the cast throw.
    std::string text(std::string_view name) { return dynamic_cast<Text&>(shown(name)).text(); }
    void tap(std::string_view name) {
        game.tap(shown(name));
        game.advance();
    }
    void show(const std::string& popup, std::any params = {}) {
        navigation.forwardAction({.showOverlay = popup, .params = std::move(params)});
        game.advance();
    }

    Game game{{.skipIntroVideo = true}};
    AppController& navigation = game.app.appController;
    std::vector<std::string> calls;
    Callback record(const std::string& what) {
        // The label is captured by copy because the callback runs long after this call has
        // returned. The overlay is read when it runs, not when it is made.
        return [this, what] { calls.push_back(what + " over " + game.overlay()); };
    }
};

TEST_F(CommonPopups, ConfirmRunsItsCallbackBehindTheSpinnerCancelRunsTheOtherAndBackNeither) {
    show(sceneNames::popConfirmation, PopConfirmationParams{record("confirm"), record("cancel")});
    tap("btnConfirm");
    // The spinner has already replaced the confirmation when the callback runs, and it is the one
    // entry in the popup history.
    EXPECT_THAT(calls, ElementsAre("confirm over " + sceneNames::popSpinner));
    EXPECT_THAT(navigation.popupHistory, ElementsAre(sceneNames::popSpinner));
    game.pressBack();

    show(sceneNames::popConfirmation, PopConfirmationParams{.closeCallback = record("second")});
    tap("btnCancel"); // The cancel callback of the first showing still holds.
    // The second entry ends in an empty name: the popup had closed before the cancel callback ran.
    EXPECT_THAT(calls, ElementsAre("confirm over " + sceneNames::popSpinner, "cancel over "));

    show(sceneNames::popConfirmation);
    game.pressBack();
    game.advance();
    EXPECT_EQ(calls.size(), 2U);
    EXPECT_EQ(game.overlay(), "");
}

TEST_F(CommonPopups, WorkConfirmedBehindTheSpinnerTakesItAwayWithItsReply) {
    const auto send = [this](RestCallback done) {
        ParentModel(game.app.appDelegate.restua).findKids({}, done);
    };
    // Stays empty until the reply is delivered, so the test tells an answer from none, whatever
    // the answer says.
    std::optional<RestResult> reply;
    show(sceneNames::popConfirmation, PopConfirmationParams{[&] {
             behindSpinner(game.app, send, [&](const RestResult& result) { reply = result; });
         }});
    // Tapped without a frame after it, so that the spinner is seen before the reply can remove it.
    game.tap(shown("btnConfirm"));
    EXPECT_EQ(game.overlay(), sceneNames::popSpinner);
    game.awaitReplies();
    game.advance();
    EXPECT_TRUE(reply);
    EXPECT_EQ(game.overlay(), "");
    EXPECT_TRUE(navigation.popupHistory.empty());
}

TEST_F(CommonPopups, AnErrorHidesTheRestoreOverlayUntilTenMillisecondsAfterItHasClosed) {
    auto& beneath = dynamic_cast<SceneView&>(*game.engine().scenes.currentScene());
    auto& panel = beneath.add<Group>();
    // The error popup hides this panel of the scene beneath and shows it again later.
    beneath.restoreOverlay = panel;

    show(sceneNames::popError, PopErrorParams{"Two\nlines", record("closed")});
    EXPECT_EQ(text("txtErrorMessage"), "Two\nlines");
    EXPECT_FALSE(panel.isVisible);
    game.tap(shown("btnContinue")); // It closes as the finger lifts, with no time after.
    EXPECT_THAT(calls, ElementsAre("closed over "));
    game.advance(5ms);
    EXPECT_FALSE(panel.isVisible);
    // 5 ms and 6 ms make 11 ms since the close, just past the delay of 10 ms.
    game.advance(6ms);
    EXPECT_TRUE(panel.isVisible);

    // Shown again without parameters: its own text, and no callback from before.
    show(sceneNames::popError);
    EXPECT_EQ(text("txtErrorMessage"), game.app.localize("errors", "popError"));
    EXPECT_FALSE(panel.isVisible);
    // The back key must bring the panel back as the button does, though there is no callback this
    // time.
    game.pressBack();
    game.advance(11ms);
    EXPECT_TRUE(panel.isVisible);
    EXPECT_EQ(calls.size(), 1U);
}

TEST_F(CommonPopups, TheSpinnerTurnsEvenlyWithoutEndUntilItIsClosed) {
    show(sceneNames::popSpinner);
    const Handle spinner = shown("spinner");
    // Two turns in 2400 ms are 0.3 degrees per millisecond, so a tolerance of 6 degrees allows 20
    // ms, enough for the frame that the showing itself takes.
    EXPECT_THAT(spinner->rotation, DoubleNear(0, 6));
    game.advance(600ms); // A quarter of its two turns.
    EXPECT_THAT(spinner->rotation, DoubleNear(180, 6));
    game.advance(2400ms);
    // A whole cycle later the angle is the same 180: it starts again from 0 after 720 instead of
    // growing.
    EXPECT_THAT(spinner->rotation, DoubleNear(180, 6));

    game.pressBack();
    game.advance();
    EXPECT_FALSE(spinner);
    show(sceneNames::popSpinner);
    EXPECT_THAT(shown("spinner").rotation, DoubleNear(0, 6));
}

} // namespace
} // namespace quillo
