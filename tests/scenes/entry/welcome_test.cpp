/*
 * Checks where the buttons of the welcome screen lead, what a new showing clears from the app's
 * state, and how its edges hold on a wide window. Scene changes are read from the navigation
 * history, popups from the overlay.
 */
#include "scenes/entry/sign_up_form.hpp"
#include "sign_up_game.hpp"

namespace quillo::signUpTest {
namespace {

using namespace engine;
using testing::ElementsAre;

class WelcomeScreen : public SignUpTest {};

TEST_F(WelcomeScreen, ItLeadsToTheSignUpTheSignInAndThePrivacyPolicyWithNothingBeneathIt) {
    AppController& navigation = game->app.appController;
    EXPECT_THAT(navigation.sceneHistory, ElementsAre(sceneNames::welcome));
    tap("btnContinue");
    EXPECT_THAT(navigation.sceneHistory, ElementsAre(sceneNames::welcome, sceneNames::createAccount));
    // Going back takes the sign-up off the history again instead of adding the welcome screen a
    // second time.
    game->pressBack();
    EXPECT_THAT(navigation.sceneHistory, ElementsAre(sceneNames::welcome));

    // Both open as popups over the welcome screen, so the current scene and the history stay as
    // they were.
    for (const auto& [button, popup] :
         {std::pair{"btnSignIn", sceneNames::popSignIn}, std::pair{"btnPrivacy", sceneNames::popWebDialog}}) {
        tap(button);
        EXPECT_EQ(game->overlay(), popup);
        game->pressBack();
        EXPECT_EQ(game->overlay(), "");
        EXPECT_EQ(game->currentScene(), sceneNames::welcome);
    }
    EXPECT_THAT(navigation.sceneHistory, ElementsAre(sceneNames::welcome));
}

TEST_F(WelcomeScreen, EveryShowForgetsWhatTheSignUpAndTheSignInKept) {
    // Puts a value under the key of each form, as if the family had typed something.
    for (const std::string& form : {signUpForms::createAccount, signUpForms::addKid, signUpForms::signIn})
        game->app.state.set(form, std::string("typed"));
    // Leaving and coming back gives the screen a new showing, which is what clears the values.
    tap("btnContinue");
    tap("btnBack");
    ASSERT_EQ(game->currentScene(), sceneNames::welcome);
    for (const std::string& form : {signUpForms::createAccount, signUpForms::addKid, signUpForms::signIn})
        EXPECT_FALSE(game->app.state.get<std::string>(form)) << form;
}

TEST_F(WelcomeScreen, OnAWideScreenThePrivacyButtonAndTheCreditKeepToTheirEdges) {
    // Distances from the visible edges, not positions: with the edge at -100 a button at -60 gives
    // 40, the same as at 40 from an edge at 0.
    const auto place = [&] {
        const Bounds visible = game->stage().screen().visible();
        return std::tuple{onScreen("btnPrivacy").contentBounds().xMin - visible.xMin,
                          visible.xMax - onScreen("vendarixLabs_logo").contentBounds().xMax,
                          visible.xMax - onScreen("txtBroughtBy").contentBounds().xMax,
                          onScreen("btnContinue").contentBounds().centre().x};
    };
    // Measured in the game the fixture holds now. After the next start the same lambda measures
    // the wide one.
    const auto narrow = place();
    start(service.url(), {1366, 768});
    EXPECT_EQ(place(), narrow);
    EXPECT_EQ(std::get<3>(narrow), Screen::centre.x);
}

} // namespace
} // namespace quillo::signUpTest
