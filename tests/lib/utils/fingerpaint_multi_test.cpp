/*
 * Draws on a FingerpaintCanvas with simulated fingers and judges the outcome by the colour of
 * single pixels. Strokes run from x = 800 to 1200 or beyond, and colorAcross samples them at x =
 * 1000, so a height tells which stroke is meant.
 */
#include "lib/utils/fingerpaint_multi.hpp"
#include "support/driver.hpp"
#include "support/matchers.hpp"

namespace quillo {
namespace {

using namespace support;
using engine::colors::black;
using engine::colors::white;

class Fingerpaint : public testing::Test {
protected:
    Fingerpaint() { driver.stage().touches().multitouch = true; }

    void drawAcross(double y) { driver.drag({800, y}, {1200, y}, 50ms); }
    engine::Color colorAcross(double y) { return driver.pixel({1000, y}); }

    Driver driver;
    FingerpaintCanvas& canvas = driver.root().add<FingerpaintCanvas>(
        FingerpaintOptions{.size = {1000, 0}, .strokeWidth = 40, .paintColor = red});
};

TEST_F(Fingerpaint, EachFingerDrawsItsOwnLineWithinTheCanvas) {
    driver.press({800, 100}, 1);
    driver.press({800, 300}, 2);
    driver.move({900, 100}, 1);
    driver.move({1800, 300}, 2);
    // Finger 2 has already crossed x = 1000 in red, while finger 1 is still at 900 and crosses it
    // in blue: a new colour affects only what is drawn afterwards.
    canvas.setPaintColor(blue);
    driver.move({1200, 100}, 1);
    EXPECT_EQ(canvas.getActiveStrokeCount(), 2);
    driver.lift(1);
    driver.lift(2);

    EXPECT_FALSE(canvas.isDrawing());
    EXPECT_THAT(colorAcross(100), looksLike(blue));
    EXPECT_THAT(colorAcross(200), looksLike(white));
    EXPECT_THAT(colorAcross(300), looksLike(red));
    EXPECT_THAT(driver.pixel({1700, 300}), looksLike(black));
}

TEST_F(Fingerpaint, WhatIsTakenBackSurvivesAClearButNotANewStroke) {
    drawAcross(100);
    drawAcross(200);
    canvas.undo();
    EXPECT_THAT(colorAcross(200), looksLike(white));
    // Clearing removes the line at 100 for good, and the undo after it finds nothing to take back.
    // The redo therefore still restores the line at 200.
    canvas.clear();
    canvas.undo();
    canvas.redo();
    EXPECT_THAT(colorAcross(100), looksLike(white));
    EXPECT_THAT(colorAcross(200), looksLike(red));

    canvas.undo();
    drawAcross(300);
    canvas.redo();
    EXPECT_THAT(colorAcross(200), looksLike(white));
}

TEST_F(Fingerpaint, InactiveItDrawsNoLine) {
    drawAcross(100);
    canvas.isActive = false;
    drawAcross(300);
    EXPECT_THAT(colorAcross(300), looksLike(white));
    // The drag leaves paint where it ended, but nothing along its way.
    EXPECT_THAT(driver.pixel({1200, 300}), looksLike(red));
}

TEST_F(Fingerpaint, StrokeMayVanishUnderItsFinger) {
    driver.press({800, 100}, 1);
    // The stroke goes while finger 1 is still down, so its later move and lift must cope with
    // having none.
    canvas.undo();
    driver.press({800, 300}, 2);
    driver.move({1200, 100}, 1);
    driver.lift(1);
    EXPECT_THAT(colorAcross(100), looksLike(white));

    canvas.clear();
    driver.move({1800, 300}, 2);
    driver.lift(2);
    EXPECT_FALSE(canvas.isDrawing());

    driver.tap({100, 100}); // Beside the canvas, which has given back the focus.
    EXPECT_EQ(canvas.children().size(), 1);
}

} // namespace
} // namespace quillo
