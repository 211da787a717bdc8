/*
 * Opens the web dialog on pages in the documents folder and checks which file is loaded, where
 * links lead, which touches close the popup and which language the pages are in. Start-up writes
 * the pages, so a test reads or overwrites them only after the fixture has started the app. A
 * showing goes through the navigation and then takes one frame, after which the web view can be
 * looked up by name. Touches are given in content units, and the same point on the page serves for
 * links and drags.
 */
#include "application/scene_names.hpp"
#include "engine/widgets/web_view.hpp"
#include "scenes/common/popups.hpp"
#include "support/game.hpp"
#include "support/matchers.hpp"

#include <fstream>

namespace quillo {
namespace {

using namespace engine;
using namespace support;
using testing::HasSubstr;

/// The popup over a blank welcome screen, with the pages that start-up copied.
struct PopWebDialog : Game {
    explicit PopWebDialog(const DriverOptions& options = {}, std::optional<std::string> language = {})
        : Game(settingsFor(std::move(language)), options) {
        // The welcome scene has to be defined before the start, because with the intro skipped the
        // app goes there.
        defineBlank(sceneNames::welcome);
        app.start();
        advance();
    }

    // Static, because it runs while the arguments for the base class are being made, before there
    // is an object to call it on.
    static Settings settingsFor(std::optional<std::string> language) {
        Settings settings;
        settings.skipIntroVideo = true;
        settings.debugLanguage = std::move(language);
        return settings;
    }

    void show(std::any params) {
        app.appController.forwardAction(
            {.showOverlay = sceneNames::popWebDialog, .params = std::move(params)});
        advance();
    }

    std::filesystem::path document(const std::string& name) { return system().folders().documents / name; }
    // A file that cannot be opened reads as empty text, so a missing page fails the substring
    // checks instead of throwing.
    std::string read(const std::string& name) {
        std::ostringstream text;
        text << std::ifstream(document(name)).rdbuf();
        return text.str();
    }

    /// A page whose top 300 pixels are one link.
    void writeLinkPage(const std::string& name, const std::string& url) {
        // Replaces any page of that name. The temporary stream closes at the end of the statement,
        // so the whole text is on disk before a test loads it.
        std::ofstream(document(name)) << "<body style='margin:0'><a href='" << url
                                      << "' style='display:block;height:300px'>Go</a><p>" << name << "</p>";
    }

    WebView* webView() { return root().find<WebView>("webView"); }
    const Vec2 onPageTop{1024, 300};
};

TEST(PopWebDialogTest, ShowsAPageOfTheDocumentsFolderWhoseLinksToTheOtherPageLoadItFromThere) {
    PopWebDialog game;

    game.show(PopWebDialogParams{"tos.html"});
    ASSERT_NE(game.webView(), nullptr);
    EXPECT_EQ(game.webView()->file(), game.document("tos.html"));
    EXPECT_GT(game.webView()->pageHeight(), game.webView()->size.height) << "The terms scroll";

    // The two pages now link to each other by their asset addresses, yet the taps must load the
    // copies in the documents folder. The first tap goes from the privacy page to the terms, the
    // second back again.
    game.writeLinkPage("privacy_policy.html", "src://assets/html/tos.html");
    game.writeLinkPage("tos.html", "src://assets/html/privacy_policy.html");
    game.webView()->load(game.document("privacy_policy.html"));
    game.tap(game.onPageTop);
    EXPECT_EQ(game.webView()->file(), game.document("tos.html"));
    game.tap(game.onPageTop);
    EXPECT_EQ(game.webView()->file(), game.document("privacy_policy.html"));

    // Any other link is the web view's own to follow.
    game.writeLinkPage("privacy_policy.html", "src://assets/html/other.html");
    // The view still holds the text it loaded earlier, so the rewritten page has to be loaded
    // again.
    game.webView()->load(game.document("privacy_policy.html"));
    game.tap(game.onPageTop);
    EXPECT_EQ(game.webView()->file(), game.document("privacy_policy.html"));
    // The page stays as it was, and the address that could not be followed turns up as the one
    // problem.
    EXPECT_THAT(game.takeProblems(), testing::ElementsAre(HasSubstr("src://assets/html/other.html")));
    EXPECT_EQ(game.overlay(), sceneNames::popWebDialog);
}

TEST(PopWebDialogTest, StartUpCopiesThePagesInTheAppsLanguageOrElseInEnglish) {
    // Portuguese has no pages of its own here and falls back to English; the other languages each
    // get theirs.
    for (const auto& [language, wanted] :
         {std::pair("de", "lang=\"de\""), std::pair("ja", "lang=\"ja\""), std::pair("fr", "lang=\"fr\""),
          std::pair("es", "lang=\"es\""), std::pair("pt", "lang=\"en\""), std::pair("en", "lang=\"en\"")}) {
        PopWebDialog game({}, language);
        for (const auto& [page, other] :
             {std::pair("privacy_policy.html", "tos.html"), std::pair("tos.html", "privacy_policy.html")}) {
            EXPECT_THAT(game.read(page), HasSubstr(wanted)) << language << " " << page;
            EXPECT_THAT(game.read(page), HasSubstr("href=\"src://assets/html/" + std::string(other) + "\""))
                << language << " " << page;
        }
    }
}

TEST(PopWebDialogTest, ATouchOnTheGreyBorderClosesItAndTakesTheWebViewAlong) {
    PopWebDialog game({.window = {1366, 768}});
    // The first point lies above the page. The second is left of the content: 1366 by 768 pixels
    // show 2732 by 1536 units, so the visible area begins at -342 and -300 is still inside it.
    for (const Vec2 border : {Vec2{1024, 100}, Vec2{-300, 768}}) {
        game.show(PopWebDialogParams{"privacy_policy.html"});
        // The handle turns false once its node is gone, which lets the test see that the web view
        // went with the popup.
        const Handle<Node> page(*game.webView());
        // Both a drag that starts on the page and a tap on it end without closing the popup.
        game.drag(game.onPageTop, game.onPageTop + Vec2{0, 400}, 200ms);
        game.tap(game.onPageTop);
        EXPECT_EQ(game.overlay(), sceneNames::popWebDialog) << "The page keeps its touches";

        game.press(border);
        EXPECT_EQ(game.overlay(), sceneNames::popWebDialog) << "Only a touch that ends closes it";
        game.lift();
        game.advance();
        EXPECT_EQ(game.overlay(), "");
        EXPECT_FALSE(page);
    }
}

TEST(PopWebDialogTest, AShowWithoutAPageLoadsNothingAndStillCloses) {
    PopWebDialog game;
    // Covers both ways of naming no page: no parameters at all, and parameters left at their
    // defaults.
    for (const std::any& params : {std::any(), std::any(PopWebDialogParams{})}) {
        game.show(params);
        ASSERT_NE(game.webView(), nullptr);
        EXPECT_EQ(game.webView()->file(), "");
        EXPECT_EQ(game.webView()->pageHeight(), 0);
        game.tap({1024, 100});
        EXPECT_EQ(game.overlay(), "");
    }
    EXPECT_TRUE(game.takeProblems().empty());
}

} // namespace
} // namespace quillo
