/*
 * Drives the world's layers directly, without the hub scene, and checks how they jump, snap,
 * scroll and wrap round. The fixture creates empty layers with the shipped weights and snap
 * points, turns swiping on and starts at the first point. Tests send touches or call snapTo and
 * scroll, advance the scheduler for movements that take time, and then compare the positions of
 * the layers' halves. The world is a ring of two halves, so its last point is also a neighbour of
 * its first.
 */
#include "metagame/world.hpp"
#include "support/driver.hpp"

#include <gmock/gmock.h>

namespace {

using namespace quillo::metagame;
using namespace testing;
using namespace std::chrono_literals;
using engine::Touch;
using engine::TouchPhase;

/// The shipped snap points and weights, on layers with nothing in them.
class WorldTest : public Test {
protected:
    WorldTest() {
        for (const LayerSettings& layer : settings.layers)
            world.createLayer(driver.root(), layer.weight);
        scope.on(world.swiped, [this] { ++swipes; });
        world.swipeEnabled = true;
        world.snapTo(1);
    }

    WorldLayer& ground() { return world.worldLayers[2]; }
    double groundA() { return ground().halfA.group->x; }

    /// Where the world x of the screen's centre is, by the ground.
    double centre() {
        // With A at x 424 the centre lies over A at 600. At the last point, 10850, it lies over B,
        // and halfWidth is added to the distance into B.
        const double a = 1024 - groundA();
        return a >= 0 && a < halfWidth ? a : 1024 - ground().halfB.group->x + halfWidth;
    }

    void touch(TouchPhase phase, double x) { world.touch(Touch{.phase = phase, .position = {x, 700}}); }

    /// A drag whose last two events are `speed` apart.
    void fling(double from, double to, double speed) {
        touch(TouchPhase::began, from);
        // For a drag from 1000 to 900 at speed 60 this goes to 960, so the last step is the 60
        // units that count as the speed.
        touch(TouchPhase::moved, to - (to > from ? speed : -speed));
        touch(TouchPhase::moved, to);
        touch(TouchPhase::ended, to);
    }

    engine::Random random{3};
    MetagameSettings settings = makeMetagameSettings(random);
    support::Driver driver;
    World world{settings, driver.engine().scheduler};
    engine::Scope scope{driver.engine().scheduler};
    int swipes = 0;
};

TEST_F(WorldTest, AJumpBetweenAnyTwoPlacesLeavesEveryLayerCoveringTheScreen) {
    const int places = static_cast<int>(settings.snapPoints.size());
    // Snap points are counted from 1 here, while the vector that holds them starts at 0.
    for (int from = 1; from <= places; ++from)
        for (int to = 1; to <= places; ++to) {
            world.snapTo(from);
            world.snapTo(to);
            for (WorldLayer& layer : world.worldLayers) {
                const double a = layer.halfA.group->x;
                const double b = layer.halfB.group->x;
                // The two halves lie side by side, and together they span the widest screen.
                EXPECT_EQ(std::abs(a - b), halfWidth) << from << " to " << to;
                // The widest screen reaches 341 units beyond each side of the 2048 wide content.
                EXPECT_LE(std::min(a, b), -341) << from << " to " << to;
                EXPECT_GE(std::max(a, b) + halfWidth, 2048 + 341) << from << " to " << to;
            }
        }
}

TEST_F(WorldTest, AHalfFarOffOneSideIsPutBeyondTheOther) {
    struct Case {
        double x;
        double wrapped;
    };
    // A wrap moves the half by 12500, the width of both halves: -8352 becomes 4148. The limits
    // themselves, -8351 and 4149, stay where they are, so a half is not thrown back and forth.
    for (const Case c : {Case{-8352, 4148}, {4150, -8350}, {-8351, -8351}, {4149, 4149}}) {
        ground().halfA.group->x = c.x;
        world.updateLayerPositioning(ground());
        EXPECT_EQ(groundA(), c.wrapped) << c.x;
    }
}

TEST_F(WorldTest, ASlowReleaseSettlesOnTheNearestPointAndAFlickGoesOnePoint) {
    EXPECT_DOUBLE_EQ(centre(), 600);
    EXPECT_EQ(world.currentSnapIndex, 1);

    fling(1500, 1000, 59); // Dragged 500 units left: the castle is still nearest.
    driver.advance(2s);
    EXPECT_DOUBLE_EQ(centre(), 600);
    EXPECT_EQ(swipes, 1);

    // One unit faster than the last drag, which makes it a flick. It goes on to 2750, although 600
    // is far nearer to where the finger let go.
    fling(1000, 900, 60);
    driver.advance(2s);
    EXPECT_DOUBLE_EQ(centre(), 2750);
    EXPECT_EQ(world.currentSnapIndex, 2);

    // Back past the first point, the world goes on to the last rather than all the way back.
    fling(900, 1000, 60);
    driver.advance(2s);
    const double before = groundA();
    fling(1000, 1100, 60);
    driver.advance(2s);
    EXPECT_EQ(world.currentSnapIndex, 6);
    EXPECT_DOUBLE_EQ(centre(), 10850);
    // The way across the seam is 600 + 12500 - 10850 = 2250, where going back through all the
    // points would take 10250.
    EXPECT_NEAR(groundA() - before, 2250, 1e-6);
}

TEST_F(WorldTest, ATapJumpsAtOnceAndIsNoSwipe) {
    const double sky = world.worldLayers[0].halfA.group->x;
    ground().halfA.group->x -= 300;
    // The sky goes a quarter of the ground's way, so this matches the 300 units above, and the
    // jump has to undo both.
    world.worldLayers[0].halfA.group->x -= 75;
    touch(TouchPhase::began, 500);
    touch(TouchPhase::ended, 500);
    EXPECT_DOUBLE_EQ(centre(), 600);
    EXPECT_EQ(swipes, 0);
    EXPECT_DOUBLE_EQ(world.worldLayers[0].halfA.group->x, sky) << "the sky moved a quarter";
}

TEST_F(WorldTest, SnapsTakeTheirTimeFromTheSpeedOrTheDistance) {
    struct Case {
        int index;
        double speed;
        double offset;
        engine::Duration time;
    };
    // The times fit the shortest of 1500 ms, 50000 divided by the speed, and 1.5 ms for each unit
    // of distance. Speed 100 gives 500 ms; the last case has only 300 units to go and takes 450
    // ms, less than the 1667 its speed would give.
    const std::vector<Case> cases{
        {2, 1, 0, 1500ms}, {3, 100, 0, 500ms}, {4, 500, 0, 100ms}, {4, 30, 300, 450ms}};
    for (const Case& c : cases) {
        // Both halves move together, so the layer stays whole. In the last case the world already
        // rests at point 4, and this offset is the whole distance.
        ground().halfA.group->x += c.offset;
        ground().halfB.group->x += c.offset;
        world.snapTo(c.index, c.speed);
        // Looks 20 ms before and 20 ms after the expected end, which pins the time from both
        // sides.
        driver.advance(c.time - 20ms);
        EXPECT_NE(centre(), settings.snapPoints[c.index - 1].x) << c.speed;
        driver.advance(40ms);
        EXPECT_NEAR(centre(), settings.snapPoints[c.index - 1].x, 1e-6) << c.speed;
    }
}

TEST_F(WorldTest, ATouchStopsASnapWhereItIs) {
    world.snapTo(3, 10);
    driver.advance(300ms);
    const double stopped = groundA();
    touch(TouchPhase::began, 800);
    driver.advance(1s);
    EXPECT_EQ(groundA(), stopped);
    touch(TouchPhase::ended, 800);
    // Lifting without a move jumps at once to a snap point, and which one depends on how far the
    // stopped snap had come.
    EXPECT_THAT(centre(), AnyOf(DoubleEq(2750), DoubleEq(4700), DoubleEq(600)));
}

TEST_F(WorldTest, AJumpEndsASnapUnderWay) {
    world.snapTo(3, 10);
    driver.advance(200ms);
    world.snapTo(1);
    // Had the first snap gone on, it would have carried the world to 4700 in this time.
    driver.advance(3s);
    EXPECT_DOUBLE_EQ(centre(), 600);
}

TEST_F(WorldTest, ScrollingMovesEveryLayerAlikeAndLeavesNoGap) {
    // In all 34000 units, more than two and a half times round the ring, so the ground's halves
    // wrap several times.
    for (int i = 0; i < 2000; ++i) {
        world.scroll(-17);
        for (WorldLayer& layer : world.worldLayers) {
            const double a = layer.halfA.group->x;
            const double b = layer.halfB.group->x;
            EXPECT_DOUBLE_EQ(std::abs(b - a), halfWidth);
            // The left half still begins at least one step of 17 beyond the screen's left edge.
            EXPECT_LE(std::min(a, b), -engine::Screen::widest.width / 2 + 1024 - 17);
            EXPECT_GE(std::max(a, b) + halfWidth, 1024 + engine::Screen::widest.width / 2);
        }
    }
    // Scrolling moves the layers only and leaves the current snap point as it was.
    EXPECT_EQ(world.currentSnapIndex, 1);
}

} // namespace
