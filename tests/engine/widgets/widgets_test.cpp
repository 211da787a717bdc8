/*
 * Plays presses, drags, flicks and wheel turns on a scroll view that holds a button, and checks
 * whether the button or the page responds. A listener counts the button's releases, while
 * contentPosition runs from 0 at the top to 1000 - 5000 = -4000 at the end. Before any scrolling
 * the button covers x 800 to 1200 and y 700 to 900 of the screen.
 */
#include "engine/display/shapes.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "support/driver.hpp"
#include "support/matchers.hpp"

namespace engine {
namespace {

using namespace support;

/// A page 5000 high in a frame 1000 high, with a button on it.
struct WidgetsTest : testing::Test {
    WidgetsTest() {
        page.moveTo({0, 200});
        page.content().add<Rect>(Size{100, 100}, green).moveTo({50, 4950});
        button.moveTo({1000, 600});
        driver.scope().on(button.released, [this](const Touch&) { ++releases; });
    }

    Driver driver;
    ScrollView& page = driver.root().add<ScrollView>(Size{2048, 1000});
    Button& button = page.content().add<Button>(
        ButtonLook{driver.makePicture("up.png", Bitmap({400, 200}, Pixel::of(red))),
                   driver.makePicture("down.png", Bitmap({400, 200}, Pixel::of(blue)))});
    const Vec2 onButton{1000, 800};
    int releases = 0;
};

TEST_F(WidgetsTest, AButtonLooksPressedUnderItsFingerAndFiresOnlyWhenLiftedOnIt) {
    driver.press(onButton);
    EXPECT_THAT(driver.pixel(onButton), looksLike(blue));
    driver.move({1300, 800});
    EXPECT_THAT(driver.pixel(onButton), looksLike(red));
    driver.lift();
    EXPECT_EQ(releases, 0);

    // The finger that pressed first owns the button: another finger's tap releases nothing, and
    // finger 1 still counts when lifted at (1100, 815).
    driver.stage().touches().multitouch = true;
    driver.press(onButton, 1);
    driver.tap(onButton);
    EXPECT_EQ(releases, 0);
    driver.move({1100, 815}, 1);
    driver.lift(1);
    EXPECT_EQ(releases, 1);
    EXPECT_THAT(driver.pixel(onButton), looksLike(red));
}

TEST_F(WidgetsTest, ADragThatBeganOnAButtonScrollsAndPressesNothing) {
    driver.press(onButton);
    driver.move({1000, 770});
    driver.slide({1000, 470}, 300ms);
    EXPECT_FALSE(button.isPressed());
    // Holding still lets the drag's speed die, so lifting adds no coasting. Of the 330 moved, the
    // first 30 scroll nothing, which leaves -300.
    driver.advance(400ms);
    driver.lift();
    driver.advance(1s);
    EXPECT_DOUBLE_EQ(page.contentPosition(), -300);
    EXPECT_EQ(releases, 0);

    driver.tap(button);
    EXPECT_EQ(releases, 1);
}

TEST_F(WidgetsTest, AFlickCoastsOnUntilItIsCaughtOrRunsOut) {
    driver.drag({300, 1000}, {300, 900}, 100ms);
    driver.advance(200ms);
    const double caughtAt = page.contentPosition();
    EXPECT_LT(caughtAt, -200);
    // The tap only stops the coasting page; it must not also release the button it lands on.
    driver.tap(button);
    driver.advance(1s);
    EXPECT_EQ(page.contentPosition(), caughtAt);
    EXPECT_EQ(releases, 0);

    driver.drag({300, 300}, {300, 400}, 30ms);
    driver.advance(3s);
    EXPECT_EQ(page.contentPosition(), 0);
}

TEST_F(WidgetsTest, TheWheelAndScrollingToAPositionStopAtTheEnds) {
    driver.turnWheel(onButton, -1);
    driver.turnWheel(onButton, -1);
    // y = 100 is above the page, which begins at 200, so only two steps of 180 count.
    driver.turnWheel({1000, 100}, -1);
    driver.advance(300ms);
    EXPECT_EQ(page.contentPosition(), -360);

    bool arrived = false;
    page.scrollToPosition(-9000, 200ms, [&] { arrived = true; });
    driver.advance(200ms);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(page.contentPosition(), -4000);
    // 1195 - 200 + 4000 = 4995, inside the green square's 4900 to 5000.
    EXPECT_THAT(driver.pixel({50, 1195}), looksLike(green));
}

} // namespace
} // namespace engine
