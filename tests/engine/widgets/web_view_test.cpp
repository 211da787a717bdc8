/*
 * Drives a WebView through simulated touches, wheel turns and time, then checks its scroll offset,
 * current file, page height and single screen pixels. The fixture writes two small pages that link
 * to each other into the documents folder, and a listener records each tapped link and answers
 * with the claim flag. Tests let the driver's clock run after an input, so that momentum and wheel
 * steps play out before they are checked. Positions are screen units, two for each page pixel, so
 * the fixed CSS heights decide where a tap must land.
 */
#include "engine/widgets/web_view.hpp"
#include "support/driver.hpp"
#include "support/matchers.hpp"

#include <fstream>

namespace engine {
namespace {

using namespace support;
using testing::ElementsAre;

// Fixed heights make the layout predictable: the heading takes 20 + 100 + 20 = 140 page pixels and
// a link 100, so the long page's link covers 280 to 480 units below the view's top. Change these
// and the tap positions must follow.
constexpr const char* style =
    "<style>body { margin: 0; background: white } h1 { margin: 0; padding: 20px;"
    " font-size: 80px; line-height: 100px; height: 100px; color: black } a { display: block; height: 100px }"
    "</style>";

/// A view 1000 by 800 in the middle of the screen; its pages are 500 pixels wide.
struct WebViewTest : testing::Test {
    WebViewTest() {
        view.moveTo(Screen::centre);
        write("long.html", std::string(style) + "<h1>MMMMMM</h1><a href='short.html?from=long#top'>Next</a>" +
                               "<div style='height:3000px'></div><p>The end</p>");
        write("short.html", std::string(style) +
                                "<a href='long.html'>Back</a><a href='https://example.org/'>Web</a>"
                                "<a href='missing.html'>Gone</a>");
        // The link is recorded as the page wrote it, query and fragment included. Returning true
        // claims the request, and the view then stays on its page.
        driver.scope().on(view.urlRequest, [this](const UrlRequest& request) {
            if (request.type == UrlRequestType::link)
                links.push_back(request.url);
            return claim;
        });
    }

    void write(const std::string& name, const std::string& html) {
        std::ofstream(driver.system().folders().documents / name) << html;
    }
    std::filesystem::path page(const std::string& name) { return driver.system().folders().documents / name; }

    /// The points of a grid over an area that are dark.
    int inked(const Bounds& area) {
        // Only red is tested, which is enough for black on white. The heading's area of 956 by 200
        // gives 120 by 51 points.
        int dark = 0;
        for (double y = area.yMin; y <= area.yMax; y += 4)
            for (double x = area.xMin; x <= area.xMax; x += 8)
                dark += driver.pixel({x, y}).r < 0.5;
        return dark;
    }

    /// The farthest the long page can scroll.
    double end() const { return view.pageHeight() - view.size.height; }

    // Must come before view, which refers to a child of this driver's root.
    Driver driver;
    WebView& view = driver.root().add<WebView>(Size{1000, 800});
    const Vec2 top{1024, 368};  ///< The view's top edge, in the middle.
    const Vec2 link{1024, 748}; ///< On the link below the heading of the long page.
    std::vector<std::string> links;
    bool claim = false;
};

TEST_F(WebViewTest, DrawsThePageAndOnlyWithinItsBox) {
    view.load(page("long.html"));
    driver.advance();
    EXPECT_GT(inked({544, top.y + 40, 1500, top.y + 240}), 100) << "The heading's letters";
    EXPECT_THAT(driver.pixel({1024, top.y + 700}), looksLike(colors::white));
    EXPECT_THAT(driver.pixel({1024, top.y - 20}), looksLike(colors::black)) << "Outside the box";
    EXPECT_NEAR(view.pageHeight(), 2 * (160 + 3000 + 100), 200);
}

TEST_F(WebViewTest, ScrollsByDragWithALittleMomentumAndByWheelAndStopsAtBothEnds) {
    view.load(page("long.html"));
    driver.advance();

    driver.drag({1024, 1000}, {1024, 700}, 200ms);
    const double lifted = view.scrollOffset();
    EXPECT_GT(lifted, 250);
    driver.advance(1s);
    EXPECT_GT(view.scrollOffset(), lifted + 50) << "It coasts on";
    driver.advance(2s);
    const double coasted = view.scrollOffset();
    driver.advance(1s);
    EXPECT_EQ(view.scrollOffset(), coasted) << "and comes to rest";

    driver.turnWheel(Screen::centre, -2);
    driver.advance(500ms);
    // Each wheel step is worth 180, so two steps add 360 to where the page had come to rest.
    EXPECT_NEAR(view.scrollOffset(), coasted + 360, 1);

    // Ten flicks of 700 make 7000, more than the page's roughly 5700 of travel.
    for (int flick = 0; flick < 10; ++flick)
        driver.drag({1024, 1100}, {1024, 400}, 100ms);
    driver.advance(2s);
    EXPECT_EQ(view.scrollOffset(), end());
    driver.turnWheel(Screen::centre, -3);
    driver.advance(500ms);
    EXPECT_EQ(view.scrollOffset(), end());
    EXPECT_GT(inked({544, top.y + 600, 1500, top.y + 800}), 10) << "The last line";

    driver.turnWheel(Screen::centre, 1000);
    driver.advance(500ms);
    EXPECT_EQ(view.scrollOffset(), 0);
    driver.drag({1024, 500}, {1024, 1100}, 300ms);
    driver.advance(1s);
    EXPECT_EQ(view.scrollOffset(), 0);
}

TEST_F(WebViewTest, FollowsATappedLinkUnlessAListenerClaimsIt) {
    view.load(page("long.html"));
    driver.advance();
    // This scrolls the page, so the wheel must bring it back to offset 0 before the next taps can
    // hit the link.
    driver.drag(link, link + Vec2{0, -200}, 300ms);
    driver.advance(1s);
    driver.turnWheel(link, 1000); // A drag that began on a link follows nothing.
    driver.advance(1s);
    EXPECT_EQ(view.file(), page("long.html"));

    claim = true;
    driver.tap(link);
    EXPECT_EQ(view.file(), page("long.html"));
    claim = false;
    driver.tap(link);
    EXPECT_EQ(view.file(), page("short.html")) << "Without its query and fragment";

    // The short page's links are each 200 units high, so 100, 300 and 500 below the top hit the
    // first, second and third.
    driver.tap({1024, top.y + 100});
    EXPECT_EQ(view.file(), page("long.html"));
    driver.tap(link);
    driver.tap({1024, top.y + 300}); // A web address goes to the device.
    EXPECT_THAT(driver.system().openedUrls, ElementsAre("https://example.org/"));
    EXPECT_EQ(view.file(), page("short.html"));
    // The claimed tap is listed as well, the drag is not.
    EXPECT_THAT(links, ElementsAre("short.html?from=long#top", "short.html?from=long#top", "long.html",
                                   "short.html?from=long#top", "https://example.org/"));
    EXPECT_TRUE(driver.takeProblems().empty());

    driver.tap({1024, top.y + 500}); // To a page that is not there.
    EXPECT_EQ(view.pageHeight(), 0);
    EXPECT_THAT(driver.takeProblems(), ElementsAre(testing::HasSubstr("missing.html")));
}

TEST_F(WebViewTest, APageItCannotShowLeavesItEmptyAndSaysWhy) {
    view.load(page("long.html"));
    // 2 << 20 is 2,097,152 characters. Refusing them must also clear the long page loaded before,
    // hence the height of 0.
    view.loadHtml("<p>" + std::string(2 << 20, 'x') + "</p>");
    driver.advance();
    EXPECT_EQ(view.pageHeight(), 0);
    EXPECT_EQ(driver.takeProblems().size(), 1U);
    EXPECT_THAT(driver.pixel(Screen::centre), looksLike(colors::white));
}

} // namespace
} // namespace engine
