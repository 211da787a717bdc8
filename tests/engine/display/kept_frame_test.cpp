/*
 * Checks that a frame redrawn only where it changed looks the same as one drawn whole, and that so
 * little really is redrawn. Each test changes the tree, then calls drawsAsWhole(), which draws the
 * window and compares it pixel by pixel with a fresh capture of the stage. shareRedrawn() then
 * tells how much of the window that draw covered. A small share needs a kept frame, so the tests
 * call comeToRest() before they expect one.
 */
#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "engine/display/snapshot.hpp"
#include "engine/display/text.hpp"
#include "support/driver.hpp"

#include <gmock/gmock.h>

#include <functional>

namespace engine {
namespace {

using namespace support;

// Pixels under two overlapping rectangles count twice. The cast widens to long long before the
// multiplication, so the product is not computed in a narrower type.
long long pixelsIn(const std::vector<PixelRect>& rects) {
    long long pixels = 0;
    for (const PixelRect& rect : rects)
        pixels += static_cast<long long>(rect.width) * rect.height;
    return pixels;
}

struct KeptFrameTest : testing::Test {
    /// An opaque sea under a mist that covers the screen: a frame that costs what it would draw anew.
    explicit KeptFrameTest(PixelSize window = {1024, 768}) : driver({.window = window}) {
        driver.stage().background = {0.2, 0.3, 0.4};
        backdrop.moveTo({1024, 768});
        root.add<Rect>(Size{2048, 1536}, Color{1, 1, 1, 0.25}).moveTo({1024, 768});
    }

    Image& makeBackdrop() {
        Bitmap sea({256, 192});
        // Each texel gets its own mix of red and green, so a piece copied to the wrong place shows
        // up in the comparison. Both coordinates fit a byte: x ends at 255 and y at 191.
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x)
                sea.at(x, y) = Pixel{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 160, 255};
        return root.add<Image>(driver.makePicture("sea.png", sea), Size{2048, 1536});
    }

    /// Draws frames that change a little until the frame is kept, and says whether they all showed as they
    /// would drawn whole.
    testing::AssertionResult comeToRest() {
        auto& pebble = root.add<Circle>(4, Color{1, 1, 1});
        pebble.moveTo({100, 1400});
        // The pebble has to move every time, because draw() returns false for a frame like the
        // last one and drawsAsWhole() reports that as a failure. If the frame is kept already, the
        // loop does not run.
        for (int frame = 0; frame < 20 && !driver.stage().keptFrame().isKept(); ++frame) {
            pebble.x += 2;
            if (auto shown = drawsAsWhole(); !shown)
                return shown << " in frame " << frame;
        }
        // Taking the pebble away gives the final drawsAsWhole() a change to draw, and checks that
        // no trace of it stays in the window.
        pebble.remove();
        if (!driver.stage().keptFrame().isKept())
            return testing::AssertionFailure() << "the frame was not kept";
        return drawsAsWhole();
    }

    Rect& addFlag() {
        auto& flag = root.add<Rect>(Size{60, 40}, Color{0.9, 0.1, 0.1});
        flag.moveTo({1500, 400});
        return flag;
    }

    /// Draws a frame, and says whether the window now shows what drawing the tree whole gives.
    testing::AssertionResult drawsAsWhole() {
        if (!driver.engine().draw())
            return testing::AssertionFailure() << "nothing was drawn";
        const PixelSize size = driver.window().renderer().windowSize();
        const Bitmap window = driver.window().renderer().read({0, 0, size.width, size.height});
        const Bitmap whole = driver.stage().capture();
        const PixelRect viewport = driver.stage().screen().viewport();
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                const Pixel shown = window.at(x, y);
                // The capture holds only the viewport, so window pixels outside it have no
                // counterpart and must be black instead. In a window of 1024 by 900 the picture is
                // 768 high, which leaves bars of 66 pixels above and below.
                const bool inBars = x < viewport.x || x >= viewport.x + viewport.width || y < viewport.y ||
                                    y >= viewport.y + viewport.height;
                if (inBars) {
                    if (shown.r != 0 || shown.g != 0 || shown.b != 0)
                        return testing::AssertionFailure()
                               << "the bar's pixel at " << x << ", " << y << " is " << +shown.r << " "
                               << +shown.g << " " << +shown.b;
                    continue;
                }
                const Pixel wanted = whole.at(x - viewport.x, y - viewport.y);
                if (shown.r != wanted.r || shown.g != wanted.g || shown.b != wanted.b)
                    return testing::AssertionFailure() << "the pixel at " << x << ", " << y << " differs";
            }
        return testing::AssertionSuccess();
    }

    // Measures against the whole window, bars included: 1 means that everything was drawn anew.
    double shareRedrawn() {
        const PixelSize size = driver.window().renderer().windowSize();
        return static_cast<double>(pixelsIn(driver.stage().keptFrame().redrawn())) / size.width / size.height;
    }

    // The order matters: members are initialized as declared, and makeBackdrop() uses both driver
    // and root. The constructor's body runs after them, which puts the mist in front of the sea.
    Driver driver;
    Group& root = driver.root();
    Image& backdrop = makeBackdrop();
};

TEST_F(KeptFrameTest, AFrameDrawnOnlyWhereItChangedShowsWhatDrawingItWholeWould) {
    auto& haze = root.add<Rect>(Size{700, 500}, Color{1, 1, 1, 0.5});
    haze.moveTo({700, 600});
    auto& sun = root.add<Circle>(180, Color{1, 0.8, 0.1, 0.8});
    sun.moveTo({900, 700});
    auto& flag = addFlag();
    auto& label = root.add<Text>("Ahoy", TextStyle{{}, 60});
    label.moveTo({400, 1200});
    auto& porthole = root.add<Container>(Size{200, 200});
    porthole.moveTo({1700, 1100});
    auto& fish = porthole.add<Circle>(60, Color{1, 0.5, 0});
    auto& chart = root.add<Snapshot>(Size{300, 200});
    chart.moveTo({400, 400});
    chart.canvas().add<Rect>(Size{300, 200}, Color{0.9, 0.9, 0.7});
    chart.invalidate();

    ASSERT_TRUE(drawsAsWhole());
    EXPECT_FALSE(driver.engine().draw()) << "a frame like the last one is not drawn at all";
    ASSERT_TRUE(comeToRest());

    // The changes build on each other and run in this order: the sun is hidden before it is shown
    // again, and the flag is removed only after its last use.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a shape moved", [&] { flag.x += 30; }},
        {"a shape turned", [&] { flag.rotation = 20; }},
        {"a colour changed",
         [&] {
             sun.tint = {0.5, 1, 1};
         }},
        {"one of two overlapping shapes brought to the front", [&] { haze.toFront(); }},
        {"a text changed", [&] { label.setText("Land ho"); }},
        {"a picture painted anew in its place",
         [&] {
             chart.canvas().add<Circle>(50, Color{0, 0, 1});
             chart.invalidate();
         }},
        {"a shape moved partly out of its container's box", [&] { fish.x = 110; }},
        {"a shape hidden", [&] { sun.isVisible = false; }},
        {"a shape shown again", [&] { sun.isVisible = true; }},
        {"a shape removed", [&] { flag.remove(); }},
        {"a shape added",
         [&] {
             root.add<Circle>(20, Color{0, 1, 0}).moveTo({300, 300});
         }},
    };
    for (const auto& [change, make] : changes) {
        make();
        EXPECT_TRUE(drawsAsWhole()) << change;
        EXPECT_GT(shareRedrawn(), 0) << change;
        // The haze is the largest thing changed, 700 by 500 of 2048 by 1536 units or about 0.11 of
        // the screen, so it stays under the limit while a whole redraw does not.
        EXPECT_LT(shareRedrawn(), 0.2) << change;
    }
    EXPECT_TRUE(driver.stage().keptFrame().isKept());
}

TEST_F(KeptFrameTest, AMovingScreenIsDrawnStraightWithoutThePicture) {
    auto& flag = addFlag();
    ASSERT_TRUE(comeToRest());
    // Measured while the picture is held. The moving frames below must use less by exactly one
    // window at 4 bytes a pixel, 3,145,728 bytes.
    const std::size_t kept = driver.window().renderer().textureBytes();

    for (int frame = 0; frame < 10; ++frame) {
        backdrop.x += 3;
        ASSERT_TRUE(drawsAsWhole()) << frame;
        ASSERT_DOUBLE_EQ(shareRedrawn(), 1) << frame;
        ASSERT_FALSE(driver.stage().keptFrame().isKept()) << frame;
        ASSERT_EQ(driver.window().renderer().textureBytes(), kept - 1024 * 768 * 4) << frame;
    }

    // At rest again, a frame is drawn whole into a picture kept again, and the next in part.
    ASSERT_TRUE(comeToRest());
    // The flag's old and new places together cover 60 by 50 units, about 0.001 of the screen.
    flag.y += 10;
    EXPECT_TRUE(drawsAsWhole());
    EXPECT_LT(shareRedrawn(), 0.01);
}

TEST_F(KeptFrameTest, IsDrawnWholeWhereTheWindowLostItOrChangedItsSize) {
    auto& flag = addFlag();
    ASSERT_TRUE(comeToRest());

    driver.engine().redraw(); // As when the window was covered.
    EXPECT_TRUE(drawsAsWhole());
    EXPECT_DOUBLE_EQ(shareRedrawn(), 1);

    // The new size is 4 to 3 like the old one, so there are still no bars and a full redraw gives
    // a share of 1.
    driver.resize({800, 600});
    EXPECT_TRUE(drawsAsWhole());
    EXPECT_DOUBLE_EQ(shareRedrawn(), 1);
    ASSERT_TRUE(comeToRest());
    flag.x += 20;
    EXPECT_TRUE(drawsAsWhole());
    EXPECT_LT(shareRedrawn(), 0.05);
}

struct KeptFrameWithBars : KeptFrameTest {
    KeptFrameWithBars() : KeptFrameTest({1024, 900}) {}
};

TEST_F(KeptFrameWithBars, DrawsAnewOnlyWithinTheBars) {
    driver.stage().background = colors::white;
    backdrop.alpha = 0.5; // The background shows through, but not in the bars.
    auto& flag = addFlag();
    // Placed by its centre and 40 high, the flag spans -10 to 30, so its top 10 units lie above
    // the viewport.
    flag.y = 10; // Reaching into the bar.
    EXPECT_TRUE(drawsAsWhole());
    ASSERT_TRUE(comeToRest());
    for (int frame = 0; frame < 3; ++frame) {
        flag.y += 20;
        EXPECT_TRUE(drawsAsWhole()) << frame;
        EXPECT_LT(shareRedrawn(), 0.05) << frame;
    }
}

} // namespace
} // namespace engine
