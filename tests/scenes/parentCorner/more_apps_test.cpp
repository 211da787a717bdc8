/*
 * Checks the screen that offers the sibling editions: which store badges each platform shows, what
 * a tap on them opens, and how far the page scrolls. The MoreApps fixture starts the game and goes
 * straight to that screen, so a test begins with the page at hand. Taps are judged by the web
 * addresses and store pages that the system double has recorded. A badge has to be scrolled into
 * view before it is touched.
 */
#include "application/scene_names.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "support/game.hpp"

#include <gtest/gtest.h>

namespace quillo {
namespace {

using namespace engine;
using namespace support;

/// The sibling-editions screen after a start.
struct MoreApps : Game {
    // The start gets 300 ms before the change of scene is asked for, and the new scene 100 ms
    // before a test looks for its objects.
    explicit MoreApps(const DriverOptions& options = {}) : Game({.skipIntroVideo = true}, options) {
        app.start();
        advance(300ms);
        app.appController.forwardAction({.gotoScene = sceneNames::moreApps});
        advance(100ms);
    }

    /// On this screen: a hidden one beneath may hold an object of the same name.
    Node& named(std::string_view name) { return *engine().scenes.currentScene()->find(name); }
    ScrollView& page() { return *root().find<ScrollView>("srlMoreApps"); }

    /// Scrolls the page until the object stands in the middle of the screen.
    void bringIntoView(std::string_view name) {
        // The position falls as the page moves up: an object centred at 1000 is 232 too low, so a
        // page at 0 goes to -232.
        const double by = named(name).contentBounds().centre().y - 768;
        page().scrollToPosition(page().contentPosition() - by);
        advance(100ms);
    }
};

TEST(MoreAppsScreen, EachPlatformShowsItsOwnBadgesAndEachOpensItsEditionOncePerTap) {
    for (const DeviceFacts& device : {iPad(), androidTablet()}) {
        MoreApps game({.device = device});
        const bool android = device.platformName == "Android";
        const Settings& settings = game.app.settings();
        for (const char* edition : {"Fennick", "Hollowmere"}) {
            const std::string shown = std::string("btn") + edition + (android ? "Play" : "iOS");
            const std::string hidden = std::string("btn") + edition + (android ? "iOS" : "Play");
            EXPECT_TRUE(game.named(shown).isShown()) << shown;
            EXPECT_FALSE(game.named(hidden).isShown()) << hidden;
            game.bringIntoView(shown);
            game.tap(game.named(shown));
        }
        // Android opens web addresses and iOS opens store pages by app id. The other record must
        // stay empty, and the exact count shows that one tap opens one page.
        if (android) {
            EXPECT_EQ(game.system().openedUrls,
                      (std::vector<std::string>{settings.fennickUrl, settings.hollowmereUrl}));
            EXPECT_TRUE(game.system().storePages.empty());
        } else {
            ASSERT_EQ(game.system().storePages.size(), 2U);
            EXPECT_EQ(game.system().storePages[0].appId, settings.fennickiOSAppId);
            EXPECT_EQ(game.system().storePages[1].appId, settings.hollowmereiOSAppId);
            EXPECT_TRUE(game.system().openedUrls.empty());
        }
    }
}

TEST(MoreAppsScreen, ADragThatStartsOnAPlayBadgeScrollsThePageAndOpensNothing) {
    MoreApps game({.device = androidTablet()});
    game.bringIntoView("btnFennickPlay");
    const double before = game.page().contentPosition();
    // Read after the scrolling, because the badge's place on the screen moves with the page.
    const Vec2 badge = game.named("btnFennickPlay").contentBounds().centre();
    game.drag(badge, badge - Vec2{0, 400}, 300ms);
    game.advance(1s);
    // The finger travels 400 up; asking for just over half of that leaves room for a drag that
    // takes hold late.
    EXPECT_LT(game.page().contentPosition(), before - 200);
    EXPECT_TRUE(game.system().openedUrls.empty());
}

TEST(MoreAppsScreen, BothKidSafetySymbolsShowOnAndroidToo) {
    MoreApps game({.device = androidTablet()});
    // The symbol has the same name in both editions, so it is looked up within each edition's
    // group.
    for (const char* edition : {"Fennick", "Hollowmere"})
        EXPECT_TRUE(game.root().find<Group>(edition)->find("kidsafe_img")->isShown()) << edition;
}

TEST(MoreAppsScreen, ThePageScrollsFromTheTitleBandToTheEndOfTheLastSectionWithoutOvershooting) {
    MoreApps game;
    ScrollView& page = game.page();
    // Pulls the page down although it is already at its top; after settling it has to rest at
    // exactly 0.
    game.drag({1024, 600}, {1024, 1400}, 200ms);
    game.advance(2s);
    EXPECT_EQ(page.contentPosition(), 0);
    // Eight drags of 1100 make 8800, well beyond the 3762 that the content is high, so the page
    // surely meets its end.
    for (int i = 0; i < 8; ++i)
        game.drag({1024, 1400}, {1024, 300}, 200ms);
    game.advance(3s);
    // The end is a negative position, at which the bottom of the content meets the bottom of the
    // view.
    EXPECT_DOUBLE_EQ(page.contentPosition(), page.size.height - page.contentHeight());
    EXPECT_DOUBLE_EQ(page.contentHeight(), 2833 + 1858 / 2.0);
}

} // namespace
} // namespace quillo
