/*
 * Brings up the support screen in a started game and checks what its buttons cause. Every test
 * builds its own Support, whose constructor starts the app and goes to the screen, then taps nodes
 * found by name or calls the controller directly. The results are read from what system()
 * recorded, such as store pages and mails, or from the overlay that opened. The tests that expect
 * a popup advance the game before they look for it.
 */
#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "engine/display/text.hpp"
#include "engine/widgets/web_view.hpp"
#include "scenes/parentCorner/scene_support.hpp"
#include "support/game.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

using namespace engine;
using namespace support;

/// The support screen after a start, on a device whose facts the mail reports.
struct Support : Game {
    explicit Support(const DriverOptions& options = {}) : Game({.skipIntroVideo = true}, options) {
        // Set before the start, so the values are in place however early the app reads them.
        system().facts.architecture = "arm64";
        system().facts.platformVersion = "17.4";
        app.start();
        advance(300ms);
        app.appController.forwardAction({.gotoScene = sceneNames::support});
        // Gives the scene change time to finish, since the tests look for nodes in the current
        // scene at once.
        advance(100ms);
    }

    /// On this screen: a hidden one beneath may hold an object of the same name.
    Node& named(std::string_view name) { return *engine().scenes.currentScene()->find(name); }
    SceneSupportController& controller() {
        // Casting to references makes a wrong scene or controller throw std::bad_cast instead of
        // yielding a null pointer.
        return dynamic_cast<SceneSupportController&>(
            dynamic_cast<SceneView&>(*engine().scenes.currentScene()).controller());
    }
    std::string text(std::string_view key, std::string_view group = "sceneSupport") {
        return app.localize(key, group);
    }
};

TEST(SupportScreen, ShowsTheVersionAfterItsLabel) {
    Support game;
    ASSERT_EQ(game.currentScene(), sceneNames::support);
    EXPECT_EQ(game.root().find<engine::Text>("txtVersion")->text(), game.text("version") + " 2.2.0");
}

TEST(SupportScreen, BothRateButtonsOpenThisAppsStorePage) {
    Support game;
    game.tap(game.named("btnOtherRate"));
    game.tap(game.named("btnRate"));
    // Fatal, because the loop below would check nothing on an empty list.
    ASSERT_EQ(game.system().storePages.size(), 2U);
    for (const StorePage& page : game.system().storePages) {
        EXPECT_EQ(page.appId, game.app.settings().iOSAppId);
        EXPECT_EQ(page.supportedAndroidStores, std::vector<std::string>{"google"});
    }
    EXPECT_EQ(game.overlay(), "");
}

TEST(SupportScreen, TheFeedbackMailGoesToSupportWithTheDeviceBelowRoomToWrite) {
    Support game;
    game.tap(game.named("btnFeedback"));
    ASSERT_EQ(game.system().mails.size(), 1U);
    const Mail& mail = game.system().mails[0];
    EXPECT_EQ(mail.to, game.text("emailToAddress"));
    EXPECT_EQ(mail.subject, game.text("emailSubject"));
    EXPECT_NE(mail.subject, game.text("emailSubject", "social")) << "not the share mail's";
    // Four line breaks leave the room to write; the facts set in the constructor follow, arm64 on
    // the device line and 17.4 on the os line.
    EXPECT_EQ(mail.body, "\n\n\n\n" + game.text("version") + ": 2.2.0\n" + game.text("device") + ": arm64\n" +
                             game.text("os") + ": 17.4\nquillo\n\n");
    EXPECT_FALSE(mail.isHtml);
    EXPECT_EQ(game.overlay(), "");
}

TEST(SupportScreen, WithoutAMailProgramTheFeedbackShowsTheErrorAndClosingItReturns) {
    Support game;
    game.system().hasMailProgram = false;
    game.tap(game.named("btnFeedback"));
    game.advance(100ms);
    ASSERT_EQ(game.overlay(), sceneNames::popError);
    EXPECT_EQ(game.root().find<engine::Text>("txtErrorMessage")->text(),
              game.text("emailNotConfigured", "popError"));
    game.app.appController.backAction({.removeOverlay = true});
    game.advance(100ms);
    EXPECT_EQ(game.overlay(), "");
    EXPECT_EQ(game.currentScene(), sceneNames::support);
}

TEST(SupportScreen, ThePrivacyPolicyAndTheTermsOpenInTheWebPopup) {
    // Naming the type of the first pair lets the second be written in bare braces.
    for (const auto& [button, page] :
         {std::pair{"btnPrivacy", "privacy_policy.html"}, {"btnTerms", "tos.html"}}) {
        // A new game for each button, so the popup of the first cannot pass for that of the
        // second.
        Support game;
        game.tap(game.named(button));
        game.advance(100ms);
        ASSERT_EQ(game.overlay(), sceneNames::popWebDialog) << button;
        const auto* web = game.root().find<WebView>("webView");
        ASSERT_NE(web, nullptr);
        EXPECT_EQ(web->file(), game.system().folders().documents / page);
    }
}

TEST(SupportScreen, ActionsDriveByNameOnlyOnAFinishedTouch) {
    Support game;
    for (const char* action :
         {"btnOtherRateAction", "btnFeedbackAction", "btnPrivacyAction", "btnTermsAction"})
        game.controller().perform(action, {.phase = TouchPhase::began});
    // Leaves time for a popup to open, in case a touch that has just begun did start one.
    game.advance(100ms);
    EXPECT_TRUE(game.system().storePages.empty());
    EXPECT_TRUE(game.system().mails.empty());
    EXPECT_EQ(game.overlay(), "");
}

} // namespace
} // namespace quillo
