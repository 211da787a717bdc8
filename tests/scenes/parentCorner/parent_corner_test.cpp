/*
 * Tests what the parent corner's screens share, namely the dock of links, the header buttons and
 * the menu popup, together with the about screen and the gate that leads there. Most tests build a
 * Corner, which signs in, starts the game and lands on the about screen with the other corner
 * screens blank. They then touch named objects, let time pass for the transitions and read the
 * current scene, the overlay and what the system double recorded. A few call a controller
 * directly, where a touch phase or an exact position matters.
 */
#include "application/scene_names.hpp"
#include "application/scene_view.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "scenes/entry/pop_math_gate.hpp"
#include "scenes/parentCorner/parent_corner_frame.hpp"
#include "scenes/parentCorner/pop_parent_menu.hpp"
#include "scenes/parentCorner/scene_about.hpp"
#include "support/game.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

using namespace engine;
using namespace support;

/// The about screen, reached as the gate leaves a grown-up there, with the other corner screens blank.
struct Corner : Game {
    // The blanks, the sign-in and the start come before the change of scene. The music is noted
    // while the title still plays it, because the about screen stops it.
    explicit Corner(const DriverOptions& options = {}) : Game({.skipIntroVideo = true}, options) {
        defineBlank(sceneNames::account);
        defineBlank(sceneNames::moreApps);
        defineBlank(sceneNames::support);
        signIn();
        app.start();
        advance(300ms);
        titleMusic = audio().stream();
        app.appController.forwardAction({.gotoScene = sceneNames::about});
        advance(1500ms);
    }

    std::optional<std::string> titleMusic;

    Node& named(std::string_view name) { return *root().find(name); }
    SceneController& controllerOf(Scene* scene) { return dynamic_cast<SceneView&>(*scene).controller(); }
    // Usable only while the menu is the overlay; the cast throws for the controller of any other
    // popup.
    PopParentMenuController& menu() {
        return dynamic_cast<PopParentMenuController&>(controllerOf(engine().scenes.overlay()));
    }
    void openMenu() {
        tap(named("btnMenu"));
        advance(1200ms);
    }
    Vec2 rowAt(const std::string& key) { return named("btn" + key + "Group").contentBounds().centre(); }
    // A point beside the menu's background, where a touch closes the menu without choosing a row.
    Vec2 outsideMenu() { return {400, 1000}; }
};

TEST(ParentCornerDock, OpensTheMakersPagesAndTheStorePageOfThisApp) {
    Corner game;
    const Settings& settings = game.app.settings();
    // The first three open web pages in this order; the rate button opens a store page instead and
    // is recorded apart.
    for (const char* button : {"btnTwitter", "btnFacebook", "btnPinterest", "btnRate"})
        game.tap(game.named(button));
    EXPECT_EQ(game.system().openedUrls,
              (std::vector{settings.twitterUrl, settings.facebookUrl, settings.pinterestUrl}));
    ASSERT_EQ(game.system().storePages.size(), 1u);
    EXPECT_EQ(game.system().storePages[0].appId, settings.iOSAppId);
    EXPECT_EQ(game.system().storePages[0].supportedAndroidStores, std::vector<std::string>{"google"});
    EXPECT_EQ(game.currentScene(), sceneNames::about);
    EXPECT_EQ(game.overlay(), "");
}

TEST(ParentCornerDock, ActsOnlyOnAnEndedTouchExceptTheShareMail) {
    Corner game;
    // The actions are performed on the controller, because a tap would also bring the ended phase
    // that this test has to leave out.
    SceneController& about = game.controllerOf(game.engine().scenes.currentScene());
    for (const char* button :
         {"btnQuillo", "btnMenu", "btnRate", "btnTwitter", "btnFacebook", "btnPinterest"})
        about.perform(std::string(button) + "Action", {.phase = TouchPhase::began, .target = button});
    // The share mail is the exception: it goes out on the began phase already, hence the one mail
    // counted below.
    about.perform("btnEmailAction", {.phase = TouchPhase::began, .target = "btnEmail"});
    game.advance(1200ms);
    EXPECT_EQ(game.currentScene(), sceneNames::about);
    EXPECT_EQ(game.overlay(), "");
    EXPECT_TRUE(game.system().openedUrls.empty());
    EXPECT_TRUE(game.system().storePages.empty());
    EXPECT_EQ(game.system().mails.size(), 1u);
}

TEST(ParentCornerDock, SharesByAnHtmlMailWithTheMakersAddressLinked) {
    Corner game;
    game.tap(game.named("btnEmail"));
    ASSERT_EQ(game.system().mails.size(), 1u);
    const Mail& mail = game.system().mails[0];
    EXPECT_EQ(mail.to, "");
    EXPECT_EQ(mail.subject, game.app.localize("emailSubject", "social"));
    // This only shows that the mail's text passes through linkMakerAddress; the table below checks
    // the function itself.
    EXPECT_EQ(mail.body, linkMakerAddress(game.app.localize("emailBody", "social")));
    EXPECT_TRUE(mail.isHtml);

    const std::string& address = parentCorner::makerAddress;
    const std::string link = "<a href=\"" + parentCorner::makerShortLink + "\">" + address + "</a>";
    // The link contains the address it replaces, so the replacing must go on behind each link it
    // has put in. The cases cover no address, one, two, and an empty text.
    const struct {
        std::string body, sent;
    } bodies[] = {
        {"Come and play!", "Come and play!"},
        {"See " + address + ".", "See " + link + "."},
        {address + " and " + address, link + " and " + link},
        {"", ""},
    };
    for (const auto& body : bodies)
        EXPECT_EQ(linkMakerAddress(body.body), body.sent) << body.body;
}

TEST(ParentCornerDock, WithoutAMailProgramShowsTheErrorAndComesBack) {
    Corner game;
    // Changed after the start, so the dock has to find out at the tap whether a mail program is
    // there.
    game.system().hasMailProgram = false;
    game.tap(game.named("btnEmail"));
    game.advance(1200ms);
    ASSERT_EQ(game.overlay(), sceneNames::popError);
    EXPECT_EQ(dynamic_cast<Text&>(game.named("txtErrorMessage")).text(),
              game.app.localize("emailNotConfigured", "popError"));
    game.tap(game.named("btnContinue"));
    game.advance(1200ms);
    EXPECT_EQ(game.overlay(), "");
    EXPECT_EQ(game.currentScene(), sceneNames::about);
}

TEST(ParentCornerHeader, QuilloLeavesForTheTitleAndTheCornerButtonsKeepToTheirEdges) {
    // Each window needs a game of its own, since its size is given at the start and the tap leaves
    // the screen.
    for (const PixelSize window : {PixelSize{1024, 768}, PixelSize{1366, 768}}) {
        Corner game({.window = window});
        const double margin = game.stage().screen().margin();
        // The margin pushes the left button further left and the right one further right, so both
        // follow the edges of a wider window.
        EXPECT_EQ(game.named("btnQuillo").x, 82 - margin);
        EXPECT_EQ(game.named("btnMenu").x, 1970 + margin);
        game.tap(game.named("btnQuillo"));
        game.advance(1500ms);
        EXPECT_EQ(game.currentScene(), sceneNames::title);
    }
}

TEST(ParentCornerHeader, OnEveryScreenTheCornerButtonsKeepToTheirEdgesHoweverOftenPlaced) {
    // A plain Game, because Corner would put blanks in place of three of the screens visited here.
    Game game({.skipIntroVideo = true}, {.window = {1366, 768}});
    game.signIn();
    game.app.start();
    game.advance(300ms);
    const double margin = game.stage().screen().margin();
    // With no margin the places would equal the layout's own, and the checks below would prove
    // nothing.
    ASSERT_GT(margin, 0);
    for (const std::string& screen :
         {sceneNames::about, sceneNames::moreApps, sceneNames::account, sceneNames::support}) {
        SCOPED_TRACE(screen);
        game.app.appController.forwardAction({.gotoScene = screen});
        game.advance(300ms);
        auto& view = dynamic_cast<SceneView&>(*game.engine().scenes.currentScene());
        auto& corner = dynamic_cast<ParentCornerController&>(view.controller());
        // The second round checks the places after another repositioning. Were the margin added to
        // the current place instead of the layout's, the buttons would drift outward with every
        // call.
        for (int placed = 0; placed < 2; ++placed) {
            EXPECT_EQ(view.find("btnQuillo")->x, parentCorner::quilloX - margin);
            EXPECT_EQ(view.find("btnMenu")->x, parentCorner::menuX + margin);
            corner.repositionCornerElements();
        }
    }
}

TEST(AboutScreen, IsWhereTheGrownUpsGateLeadsFromTheTitle) {
    Game game({.skipIntroVideo = true});
    game.signIn();
    game.app.start();
    game.advance(300ms);
    game.tap(*game.root().find("btnParentCorner"));
    game.advance(100ms);
    // The gate is the overlay now; its controller is needed for the two factors of the sum it
    // asks.
    auto& gate = dynamic_cast<PopMathGateController&>(
        dynamic_cast<SceneView&>(*game.engine().scenes.overlay()).controller());
    // The field needs the focus before the keys, and return then hands in the answer.
    game.tap(*game.root().find("txfAnswerField"));
    for (const char key : std::to_string(gate.varA * gate.varB))
        game.type(std::string(1, key));
    game.pressKey("return");
    game.advance(1500ms);
    EXPECT_EQ(game.currentScene(), sceneNames::about);
    EXPECT_TRUE(game.root().find("srlAbout")->isShown());
    EXPECT_TRUE(game.root().find("btnMenu")->isShown());
}

TEST(AboutScreen, SilencesTheMusicAndHidesTheSealOnlyOnAndroid) {
    for (const DeviceFacts& device : {iPad(), androidTablet()}) {
        Corner game({.device = device});
        // Makes sure that music was playing on the title, as the silence checked next would
        // otherwise mean nothing.
        EXPECT_TRUE(game.titleMusic);
        EXPECT_EQ(game.audio().stream(), std::nullopt) << device.platformName;
        EXPECT_EQ(game.named("kidsafe_img").isShown(), device.platformName != "Android");
    }
}

TEST(AboutScreen, ThePageSpansTheWidestScreenAndItsLinkOpensTheMakersPage) {
    Corner game({.window = {1366, 768}});
    auto& page = dynamic_cast<ScrollView&>(game.named("srlAbout"));
    // The panels fill the page from edge to edge; the texts keep their layout places.
    EXPECT_EQ(game.named("panel_yellow").contentBounds().xMin, -341);
    EXPECT_EQ(game.named("txtAboutQuilloContent").contentBounds().centre().x, 1400);
    // Asks for more than the page can give: the view stops at its own height minus the content's.
    // The link is then tapped with the page at its end.
    page.scrollToPosition(-page.contentHeight());
    game.advance(100ms);
    EXPECT_EQ(page.contentPosition(), page.size.height - page.contentHeight());
    game.tap(game.named("btnVendarixLabel"));
    EXPECT_EQ(game.system().openedUrls,
              std::vector<std::string>{std::string(SceneAboutController::makerPage)});
}

TEST(AboutScreen, InEveryLanguageEachSectionsTextsStayOnItsPanelAndNoPanelLeavesAGap) {
    for (const char* language : {"en", "de", "fr", "es", "ja"}) {
        DeviceFacts device = desktop();
        // Both languages are set alike, so the result does not depend on which of the two the game
        // goes by.
        device.uiLanguage = device.localeLanguage = language;
        Corner game({.device = device});
        auto& page = dynamic_cast<ScrollView&>(game.named("srlAbout"));
        // Bottom of the panel before; empty for the first section, which has nothing above it to
        // compare with.
        std::optional<double> lastBottom;
        for (const auto& child : page.content().children()) {
            const auto& section = dynamic_cast<const Group&>(*child);
            // Relies on the panel being the first child of its section, so the layout must keep
            // that order.
            const Bounds panel = section.children().front()->contentBounds();
            if (lastBottom) { // No gap; the layout lets some overlap a little.
                // y grows downward. After a panel ending at 1000 the next may start at 1001 at the
                // latest; starting higher is an overlap and passes.
                EXPECT_LE(panel.yMin, *lastBottom + 1) << language << " " << section.name;
            }
            lastBottom = panel.yMax;
            for (const auto& node : section.children()) {
                const Bounds box = node->contentBounds();
                // Only the texts and this button group have to lie within the panel; other objects
                // of a section may reach beyond it.
                if (dynamic_cast<const Text*>(node.get()) || node->name == "btnVendarixGroup") {
                    EXPECT_TRUE(box.yMin > panel.yMin && box.yMax < panel.yMax)
                        << language << " " << node->name;
                }
            }
        }
    }
}

TEST(ParentsMenu, ShowsTheScreenBeneathAsCurrentAndATouchEndingOnARowGoesThere) {
    const struct {
        const char* row;
        std::string reaches;
    } rows[] = {{"Account", sceneNames::account},
                {"More", sceneNames::moreApps},
                {"Support", sceneNames::support},
                {"About", sceneNames::about}};
    // Each row gets a fresh game, so the about screen is the current one whenever the menu opens.
    for (const auto& row : rows) {
        Corner game;
        game.openMenu();
        ASSERT_EQ(game.overlay(), sceneNames::popParentMenu);
        // The row of the screen beneath shows its highlight in place of its button, while the
        // other rows have no highlight.
        EXPECT_TRUE(game.named("aboutHighlight").isShown());
        EXPECT_FALSE(game.named("btnAbout").isShown());
        EXPECT_FALSE(game.named("supportHighlight").isShown());
        // The current row is no button: touching it is touching the menu's background.
        game.tap(row.row == std::string("About") ? game.named("aboutHighlight").contentBounds().centre()
                                                 : game.rowAt(row.row));
        game.advance(1500ms);
        EXPECT_EQ(game.overlay(), "") << row.row;
        EXPECT_EQ(game.currentScene(), row.row == std::string("About") ? sceneNames::about : row.reaches)
            << row.row;
    }
}

TEST(ParentsMenu, AChoiceFollowsTheFingerAndLeavingTheMenuDropsIt) {
    {
        Corner game;
        game.openMenu();
        // The finger stays down: the press alone moves the highlight from the current screen's row
        // to this one.
        game.press(game.rowAt("Account"));
        game.advance();
        EXPECT_TRUE(game.named("accountHighlight").isShown());
        EXPECT_FALSE(game.named("aboutHighlight").isShown());
        // Leaving the menu before lifting drops Account, so the touch closes the menu and the
        // about screen stays.
        game.move(game.outsideMenu());
        game.lift();
        game.advance(1500ms);
        EXPECT_EQ(game.overlay(), "");
        EXPECT_EQ(game.currentScene(), sceneNames::about);
    }
    {
        Corner game;
        game.openMenu();
        // A touch that begins outside can still choose. It passes over Account and ends on More,
        // and the last row counts.
        game.press(game.outsideMenu());
        game.move(game.rowAt("Account"));
        game.move(game.rowAt("More"));
        game.lift();
        game.advance(1500ms);
        EXPECT_EQ(game.currentScene(), sceneNames::moreApps);
    }
    {
        // An edge of the menu's background is outside it.
        Corner game;
        game.openMenu();
        game.press(game.rowAt("Support"));
        const Bounds menu = game.named("menu_background").contentBounds();
        // Called directly, as the exact position matters: at xMin the touch counts as outside, so
        // the Support chosen by the press is dropped.
        game.menu().btnDismissAction({.phase = TouchPhase::moved, .position = {menu.xMin, menu.centre().y}});
        EXPECT_EQ(game.menu().destination, std::nullopt);
        // One unit further in, the touch is back inside, and the row's own action can then choose
        // Support again.
        game.menu().btnDismissAction(
            {.phase = TouchPhase::moved, .position = {menu.xMin + 1, menu.centre().y}});
        game.menu().perform("btnSupportAction", {.phase = TouchPhase::moved, .target = "btnSupport"});
        EXPECT_EQ(game.menu().destination, sceneNames::support);
    }
    {
        // The back key closes the menu while a row is chosen: the next opening starts without a choice.
        Corner game;
        game.openMenu();
        game.press(game.rowAt("More"));
        game.advance();
        // Back comes while the finger is still down on More, so the lift reaches a menu that is
        // already closing.
        game.pressBack();
        game.lift();
        game.advance(1500ms);
        ASSERT_EQ(game.overlay(), "");
        game.openMenu();
        // This touch chooses no row. A choice left over from the first opening would lead to the
        // More screen instead.
        game.tap(game.named("aboutHighlight").contentBounds().centre());
        game.advance(1500ms);
        EXPECT_EQ(game.overlay(), "");
        EXPECT_EQ(game.currentScene(), sceneNames::about);
    }
}

TEST(ParentsMenu, RunsItsCloseCallbackOnEveryClosingTouchAndShowsNoRowOverAnotherScreen) {
    Corner game;
    // A scene that no row of the menu leads to, so that no row can count as the current one.
    game.defineBlank("lib.scenes.sceneElsewhere");
    game.app.appController.forwardAction({.gotoScene = "lib.scenes.sceneElsewhere"});
    game.advance(1500ms);
    int closed = 0;
    // The callback travels in the overlay's params and counts its calls in the local variable.
    game.app.appController.forwardAction(
        {.showOverlay = sceneNames::popParentMenu, .params = PopParentMenuParams{[&] { ++closed; }}});
    game.advance(1200ms);
    // With no current row, each row keeps its button and its txt object stays hidden.
    for (const auto& row : PopParentMenuController::rows()) {
        EXPECT_TRUE(game.named("btn" + row.key).isShown()) << row.key;
        EXPECT_FALSE(game.named("txt" + row.key).isShown()) << row.key;
    }
    game.tap(game.outsideMenu());
    game.advance(1200ms);
    // The touch chose no row, yet the callback ran, and exactly once; the scene beneath is
    // unchanged.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(game.overlay(), "");
    EXPECT_EQ(game.currentScene(), "lib.scenes.sceneElsewhere");
}

} // namespace
} // namespace quillo
