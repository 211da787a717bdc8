/*
 * Checks which objects hear a touch, in what order, and what ends it early. Listeners set up by
 * listen() write their name and the phase into one log, and heard() hands that log over and
 * empties it, so each expectation covers only the events since the last. A touch that no object
 * claims reaches the global listener.
 */
#include "engine/display/shapes.hpp"
#include "support/driver.hpp"
#include "support/matchers.hpp"

namespace engine {
namespace {

using namespace support;
using testing::ElementsAre;

struct TouchTest : testing::Test {
    TouchTest() { listen(touches.unclaimed, "global"); }

    void listen(Signal<const Touch&>& signal, const std::string& name, bool claims = false) {
        // The name is captured by value because the listener outlives this call. Returning true
        // claims the touch and keeps it from going further.
        driver.scope().on(signal, [this, name, claims](const Touch& touch) {
            heard_.push_back(name + ' ' + std::string(nameOf(touch.phase)));
            return claims;
        });
    }

    Node& square(Group& parent, const std::string& name, Vec2 at, bool claims = false) {
        auto& rect = parent.add<Rect>(Size{200, 200});
        rect.moveTo(at);
        listen(rect.touch, name, claims);
        return rect;
    }

    // Focus is taken for the touch's own id, so later events of that finger go to the node
    // wherever the finger moves.
    void takeFocusWhenTouched(Node& node) {
        driver.scope().on(node.touch, [&](const Touch& touch) {
            touches.setFocus(node, touch.id);
            return true;
        });
    }

    std::vector<std::string> heard() { return std::exchange(heard_, {}); }

    Driver driver;
    Group& root = driver.root();
    TouchRouter& touches = driver.stage().touches();
    const Vec2 here{500, 500};
    const Vec2 there{1500, 500};

private:
    std::vector<std::string> heard_;
};

TEST_F(TouchTest, ATouchGoesFrontToBackThroughVisibleObjectsUntilItIsClaimed) {
    square(root, "buried", here);
    auto& wall = square(root, "wall", here, true);
    auto& group = root.add<Group>();
    listen(group.touch, "group");
    square(group, "back", here);
    square(group, "hidden", here).isVisible = false;
    square(group, "faded", here).alpha = 0;
    auto& ghost = square(group, "ghost", here);
    ghost.isVisible = false;
    ghost.isHitTestable = true;
    square(root.add<Container>(Size{100, 100}), "clipped", here);

    driver.press(here);
    // The container's box does not reach this point, so clipped is cut off. Hidden and faded are
    // skipped, but ghost is hit testable though invisible. The wall claims the touch, so buried
    // and global hear nothing.
    EXPECT_THAT(heard(), ElementsAre("ghost began", "back began", "group began", "wall began"));
    // Claiming alone gives no focus: each move is routed afresh by its position. Hiding the group
    // silences even ghost, and the wall now lies behind buried.
    group.isVisible = false;
    wall.toBack();
    driver.move(here);
    driver.move(there);
    EXPECT_THAT(heard(), ElementsAre("buried moved", "wall moved", "global moved"));
}

TEST_F(TouchTest, GlobalListenersHearAnEndThatAnObjectClaimedAsCancelled) {
    square(root, "control", there, true);
    // The global listener heard the touch begin, so it is told of its end too, as a cancel because
    // control claimed it.
    driver.drag(here, there, 0ms);
    EXPECT_THAT(heard(), ElementsAre("global began", "control moved", "control ended", "global cancelled"));
}

TEST_F(TouchTest, EachFingerHasItsOwnFocus) {
    touches.multitouch = true;
    takeFocusWhenTouched(square(root, "left", here));
    takeFocusWhenTouched(square(root, "right", there));
    Vec2 start;
    driver.scope().on(root.children().back()->touch, [&](const Touch& touch) { start = touch.start; });

    driver.press(here, 7);
    driver.press(there, -3);
    // The fingers swap places, yet each square keeps its own. Lifting 7 frees its focus, so the
    // same id pressed on empty ground goes to global.
    driver.move(there, 7);
    driver.move(here, -3);
    driver.lift(7);
    driver.press({1000, 1000}, 7);
    EXPECT_THAT(heard(), ElementsAre("left began", "right began", "left moved", "right moved", "left ended",
                                     "global began"));
    EXPECT_EQ(start, there);
}

TEST_F(TouchTest, WithoutMultitouchASecondFingerIsIgnoredToItsEnd) {
    driver.press(here, 1);
    driver.press(there, 2);
    driver.lift(1);
    driver.move(here, 2);
    driver.lift(2);
    EXPECT_THAT(heard(), ElementsAre("global began", "global ended"));
}

TEST_F(TouchTest, ATouchIsOverWhenItsHolderIsHiddenOrRemoved) {
    square(root, "backdrop", here);
    auto& holder = square(root, "holder", here);
    takeFocusWhenTouched(holder);
    driver.press(here);
    holder.isVisible = false;
    driver.move(here);
    driver.lift();
    // The cancel is the last event of this touch: the lift reaches neither backdrop nor global.
    EXPECT_THAT(heard(), ElementsAre("holder began", "holder cancelled"));

    holder.isVisible = true;
    driver.press(here);
    holder.remove();
    driver.lift();
    // A removed holder does not even hear a cancel.
    EXPECT_THAT(heard(), ElementsAre("holder began"));
}

TEST_F(TouchTest, AListenerMayRemoveAnythingOrThrow) {
    square(root, "survivor", here);
    auto& group = root.add<Group>();
    const Handle beneath = square(group, "beneath", here);
    auto& front = square(group, "front", here);
    front.scope().after(1ms, [] { ADD_FAILURE(); });
    driver.scope().animate(front, {.x = 0, .time = 1ms, .onComplete = [] { ADD_FAILURE(); }});
    driver.scope().on(front.touch, [&](const Touch&) {
        // The group goes away while the touch is still being passed along. Front is a plain
        // reference, so the lines after this rely on the object outliving its removal until the
        // listener returns. The error ends only this listener: survivor and global still hear the
        // touch.
        group.remove();
        front.x = 1;
        front.scope().after(1ms, [] { ADD_FAILURE(); });
        beneath->x = 1;
    });

    driver.press(here);
    driver.advance();
    EXPECT_THAT(heard(), ElementsAre("front began", "survivor began", "global began"));
    EXPECT_THAT(driver.takeCrashes(), ElementsAre("A display object was used after its removal"));
}

TEST_F(TouchTest, SuspendingCancelsTouchesAndStopsTheClock) {
    std::vector<SystemEvent> events;
    driver.scope().on(driver.engine().system, [&](SystemEvent event) { events.push_back(event); });
    driver.press(here);
    driver.engine().handle(SystemEvent::suspend);
    // A second suspend in a row must not be announced again.
    driver.engine().handle(SystemEvent::suspend);
    driver.advance(1s);
    driver.engine().handle(SystemEvent::resume);
    driver.lift();
    EXPECT_THAT(heard(), ElementsAre("global began", "global cancelled"));
    EXPECT_THAT(events, ElementsAre(SystemEvent::suspend, SystemEvent::resume));
    EXPECT_EQ(driver.scope().now(), 0ms);
}

TEST_F(TouchTest, OnlyAnUnclaimedBackKeyEndsTheApp) {
    driver.pressKey("a");
    const Ticket listener = driver.scope().on(driver.engine().key, [](const Key&) { return true; });
    driver.pressBack();
    // This covers the first key too: "a" was pressed before the listener existed, and unclaimed it
    // must not end the app.
    EXPECT_FALSE(driver.engine().hasExited());
    listener.cancel();
    driver.pressBack();
    EXPECT_TRUE(driver.engine().hasExited());
}

} // namespace
} // namespace engine
