/*
 * Lays out small HTML pages with the real renderer and checks their size, their pixels and the
 * links under given points. Each test gets a document from layOut(), then asks it for bitmaps of a
 * band or for a link. Pages too large or too deeply nested are refused by an exception during
 * layout, before there is any document to draw.
 */
#include "platform/litehtml_renderer.hpp"

#include <gmock/gmock.h>

namespace {

using namespace engine;
using namespace testing;

struct LitehtmlRenderer : Test {
    std::unique_ptr<HtmlDocument> layOut(const std::string& html, double width = 400) {
        return renderer->layOut(html, {.width = width, .font = {"Quicksand,M PLUS 2"}, .fontSize = 16});
    }

    /// How many pixels of a band differ from clear.
    static int painted(const Bitmap& bitmap) {
        return static_cast<int>(
            std::ranges::count_if(bitmap.pixels, [](Pixel pixel) { return pixel.a > 0; }));
    }

    std::unique_ptr<HtmlRenderer> renderer = platform::makeHtmlRenderer();
};

TEST_F(LitehtmlRenderer, DrawsAPageAtAnyScaleAndLeavesClearWhatItDoesNotPaint) {
    const auto page =
        layOut("<h1 style='color:#123456;margin:0'>Heading</h1><div style='height:300px'></div>");
    EXPECT_EQ(page->size().width, 400);
    EXPECT_GE(page->size().height, 300);

    // The band is given in page units and the bitmap in pixels, so 400 by 40 at scale 2 becomes
    // 800 by 80.
    const Bitmap heading = page->render({0, 0, 400, 40}, 2);
    EXPECT_EQ(heading.size, (PixelSize{800, 80}));
    EXPECT_GT(painted(heading), 1000);
    // Smoothed edges of letters are partly clear, so the exact colour is looked for in a fully
    // opaque pixel.
    const auto inked = std::ranges::find_if(heading.pixels, [](Pixel pixel) { return pixel.a == 255; });
    ASSERT_NE(inked, heading.pixels.end());
    EXPECT_EQ(*inked, (Pixel{0x12, 0x34, 0x56, 255}));
    EXPECT_EQ(painted(page->render({0, 100, 400, 300}, 1)), 0);
}

TEST_F(LitehtmlRenderer, JapaneseWrapsWithoutSpacesAndDrawsWithTheFallbackFont) {
    std::string japanese;
    for (int sentence = 0; sentence < 6; ++sentence)
        japanese += "ひらがなとカタカナと漢字の文です。";
    const auto oneLine = layOut("<body style='margin:0'>あ</body>");
    const auto wrapped = layOut("<body style='margin:0'>" + japanese + "</body>");
    EXPECT_EQ(wrapped->size().width, 400); // Nothing ran out of the page.
    // Six sentences of 17 characters make 102. At about 16 pixels each, 25 fit into a width of
    // 400, which takes five lines.
    EXPECT_GT(wrapped->size().height, 4 * oneLine->size().height);
    EXPECT_GT(painted(wrapped->render({0, 0, 400, oneLine->size().height}, 1)), 500);
}

TEST_F(LitehtmlRenderer, NamesTheLinkUnderAPointAlsoThroughWhatTheLinkHolds) {
    // The paragraph covers heights 0 to 50 and the link 50 to 100. The point at 60 may hit the
    // bold text, whose enclosing link must still be found; 500 lies below the page.
    const auto page =
        layOut("<body style='margin:0'><p style='margin:0;height:50px'>No link here</p>"
               "<a href='tos.html' style='display:block;height:50px'><b>The terms</b></a></body>");
    EXPECT_EQ(page->linkAt({10, 60}), "tos.html");
    EXPECT_EQ(page->linkAt({10, 10}), "");
    EXPECT_EQ(page->linkAt({10, 500}), "");
}

TEST_F(LitehtmlRenderer, HostileMarkupIsShownAsItCanBeOrRefusedButNeverCrashes) {
    const std::string deep(2000, '<');
    std::string nested;
    // Two elements a level make a tree 10,000 elements deep.
    for (int level = 0; level < 5000; ++level)
        nested += "<div><b>";
    // 2 << 20 is 2,097,152, so this is a single word of 2 MB.
    const std::string huge = "<p>" + std::string(2 << 20, 'x') + "</p>";
    // Were the script run, its endless loop would hang the test.
    const std::string script = "<p>Hello</p><script>while (true) {} document.write('" +
                               std::string(5000, 'w') + "')</script><style>p { color: red }</style>";

    for (const std::string& page :
         {std::string(
              "<table><tr><td><table><td><tr></table></td></tr><</<>>&&#99999999;<a href=x><table></a>"),
          std::string(
              "<p style='font-size:99999px;width:-5px;display:table-cell'>big</p><p style='font-size:-3px'>"),
          std::string("\xff\xfe\xc3<b>broken \xe3\x81 bytes</i></b></html><html>"), deep,
          std::string("<ul><li>") + std::string(200, '<') + "<ol><li><ul><li>", script}) {
        // These pages must get through layout as well: an exception here fails the test.
        const auto document = layOut(page);
        EXPECT_NO_THROW(document->render({0, 0, 400, 200}, 1.5)) << page.substr(0, 60);
        EXPECT_NO_THROW(document->linkAt({20, 20}));
    }
    EXPECT_THAT([&] { layOut(nested); }, Throws<std::runtime_error>());
    EXPECT_THAT([&] { layOut(huge); }, Throws<std::runtime_error>());

    // What a script or a style sheet holds is never shown as text.
    EXPECT_EQ(layOut(script)->size().height, layOut("<p>Hello</p>")->size().height);
}

} // namespace
