/*
 * Describes the welcome screen as a tree of named pieces and connects its three buttons to what
 * they do. The controller finds a button by its name alone, so the strings passed to route and
 * onRelease must match the Button names in the view. The sign-up and sign-in buttons go through
 * route, while the privacy button calls showPrivacyPolicy directly. Before each showing, preShow
 * empties the saved state of the three forms.
 */
#include "scenes/entry/scene_welcome.hpp"

#include "application/app.hpp"
#include "scenes/entry/sign_up_form.hpp"

namespace quillo {

using namespace engine;
using signUpLook::ink;

view::View sceneWelcomeView() {
    using namespace view;
    const Lettering onButton{.size = 50, .color = colors::white};
    // Later entries lie over earlier ones, so the sky comes first and the boat follows the water.
    const View background{
        Image{"sky"},
        Image{.name = "cloud6", .at = {-150, 330}},
        Image{.name = "cloud5", .at = {2250, 560}},
        Image{.name = "cloud4", .at = {1330, 130}},
        Image{.name = "cloud3", .at = {170, 700}},
        Image{.name = "cloud2", .at = {1900, 840}},
        Image{.name = "cloud1", .at = {560, 150}},
        Image{.name = "water", .at = {1024, 1165}},
        Image{.name = "boat", .at = {300, 960}},
        Image{.name = "sand", .at = {1024, 1386}},
        Image{.name = "seagulls", .at = {1740, 420}},
    };
    // Logo and words share one group, so that rightEdge applies to both and the gap between them
    // stays.
    const View credit{
        Image{.name = "vendarixLabs_logo", .at = {1850, 1452}},
        Text{"txtBroughtBy", "broughtBy", {1425, 1452}, {480, 0}, {fonts::bold, 30, ink, Align::right}},
    };
    const View bubble{
        Image{.name = "bubble_img", .at = {1795, 205}},
        Text{"txtTwo", "two", {1795, 150}, {330, 0}, {fonts::heading, 104, colors::white}},
        Text{"txt2Steps", "easySteps", {1795, 250}, {350, 0}, {fonts::bold, 38, colors::white}},
    };
    return {
        Group{.name = "messsaging",
              .children = {
                  Group{.name = "background", .children = background},
                  Group{.name = "vendarixText", .edges = rightEdge, .children = credit},
                  Group{.name = "bubble", .children = bubble},
                  Text{"txtWelcome", "welcome", {1024, 430}, {1400, 0}, {fonts::heading, 110, ink}},
                  Text{"txtWelcomeMessage", "welcomeMessage", {1024, 585}, {1200, 0}, {fonts::bold, 42, ink}},
                  Button{.name = "btnContinue",
                         .image = "welcome_btn",
                         .pressed = "welcome_btnPressed",
                         .at = {1024, 795},
                         .label = Label{"getStarted", onButton, {0, -4}, 580}},
                  Button{.name = "btnSignIn",
                         .image = "signInRegion",
                         .pressed = "signInRegion_pressed",
                         .at = {1024, 945},
                         .label = Label{"signIn", {.size = 40, .color = ink}, {0, -4}, 470}},
                  Button{.name = "btnPrivacy",
                         .image = "privacy_btn",
                         .pressed = "privacyPolicy_btnPressed",
                         .at = {300, 1452},
                         .label = signUpLook::privacyLabel("privacyPolicy"),
                         .edges = leftEdge},
              }}};
}

SceneWelcomeController::SceneWelcomeController(App& app) : SceneController(app) {
    route("btnContinue");
    route("btnSignIn");
    // The constructor's parameter hides the member of the same name and is not captured, hence the
    // explicit this->app.
    onRelease("btnPrivacy", [this] { showPrivacyPolicy(this->app.appController); });
}

void SceneWelcomeController::preShow(const SceneEvent& event) {
    // Only the will phase clears, so the forms are emptied once per showing, before it completes.
    if (event.phase != Phase::will)
        return;
    // A further form that saves its typing must be added here, or its old text outlives a return
    // to this screen.
    for (const std::string& form : {signUpForms::createAccount, signUpForms::addKid, signUpForms::signIn})
        app.state.clear(form);
}

} // namespace quillo
