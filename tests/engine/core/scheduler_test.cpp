/*
 * Steps a scheduler by hand and checks when timers, transitions, signals and frame listeners call
 * back. Callbacks made by `note` add a word to `notes`, so that the list shows both what ran and
 * in which order. Work is started through scopes over the scheduler, and time passes for it in
 * `advance`, called once for a single tick or by `run` in many small steps.
 */
#include "engine/core/scope.hpp"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;

struct SchedulerTest : testing::Test {
    // The sum of many steps is not exact, so an end less than 1e-3 ms away counts as reached;
    // otherwise rounding could add a step.
    void run(Duration time, Duration step = 10ms) {
        for (const Duration end = scheduler.now() + time; scheduler.now() + 1e-3ms < end;)
            scheduler.advance(step);
    }
    Callback note(std::string what) {
        return [this, what] { notes.push_back(what); };
    }

    Diagnostics diagnostics;
    Scheduler scheduler{diagnostics};
    Scope scope{scheduler};
    Movable thing;
    std::vector<std::string> notes;
};

TEST_F(SchedulerTest, TimersFireInOrderOfDueTimeThenOfStart) {
    scope.after(30ms, note("late"));
    scope.after(10ms, note("first"));
    scope.after(10ms, note("second"));
    scope.after(51ms, note("not yet"));
    scheduler.advance(50ms);
    EXPECT_THAT(notes, ElementsAre("first", "second", "late"));
}

TEST_F(SchedulerTest, AShortTimerWaitsForTheNextTickHoweverShortThatIs) {
    // The inner timer is started within the 100 ms tick and so waits, though 1 ms has room in it;
    // the next tick fires it after only 0.1 ms.
    scope.after(0ms, [&] { scope.after(1ms, note("inner")); });
    scheduler.advance(100ms);
    EXPECT_TRUE(notes.empty());
    scheduler.advance(0.1ms);
    EXPECT_THAT(notes, ElementsAre("inner"));
}

TEST_F(SchedulerTest, RepeatsKeepTheirBeatAndDoNotBurstAfterALongFrame) {
    int endless = 0;
    int counted = 0;
    scope.every(70ms, [&] { ++endless; });
    scope.every(
        70ms, [&] { ++counted; }, 3);
    // 7000 / 70 is 100 beats. Counted from each late call instead, a beat would take five frames,
    // 83.3 ms, and give only 84.
    run(7s, 1000ms / 60.0);
    EXPECT_EQ(endless, 100);
    EXPECT_EQ(counted, 3);

    // The ten seconds span more than 140 beats but add one call, and the 60 ms after them none.
    scheduler.advance(10s);
    run(60ms);
    EXPECT_EQ(endless, 101);
}

TEST_F(SchedulerTest, ACallbackCanCancelWhatIsDueInTheSameTick) {
    Ticket second;
    const Ticket first = scope.every(10ms, [&] {
        second.cancel();
        scope.cancelAll();
    });
    second = scope.after(10ms, note("cancelled"));
    run(50ms);
    EXPECT_TRUE(notes.empty());
    EXPECT_FALSE(first.active());
}

TEST_F(SchedulerTest, EverythingStartedThroughAScopeEndsWithIt) {
    Signal<int> signal;
    std::function<void(int)> reply;
    {
        Scope level(scheduler);
        level.after(10ms, note("timer"));
        level.animate(thing, {.x = 10, .onComplete = note("transition")});
        level.on(signal, [&](int) { notes.emplace_back("listener"); });
        reply = level.guard([&](int) { notes.emplace_back("reply"); });
        reply(1);
    }
    // The scope is gone, so its guard drops this call; the one before it went through.
    reply(2);
    signal.emit(1);
    run(1s);
    EXPECT_THAT(notes, ElementsAre("reply"));
    EXPECT_EQ(thing.x, 0);
    EXPECT_EQ(scheduler.pendingCount(), 0U);
}

TEST_F(SchedulerTest, ADelayedTransitionReadsItsStartValuesWhenItStarts) {
    scope.animate(thing, {.x = 100, .time = 100ms});
    scope.animate(
        thing, {.x = 0, .time = 100ms, .delay = 100ms, .easing = Easing::inQuad, .onComplete = note("back")});
    run(50ms);
    EXPECT_DOUBLE_EQ(thing.x, 50);
    run(100ms);
    // Halfway back from the 100 read at its start, and inQuad at 0.5 is 0.25: 100 - 25 = 75.
    EXPECT_DOUBLE_EQ(thing.x, 75);
    run(50ms);
    EXPECT_EQ(thing.x, 0);
    EXPECT_THAT(notes, ElementsAre("back"));
}

TEST_F(SchedulerTest, IterationsStartOverUntilTheObjectCancelsThemOrEnds) {
    scope.animate(thing, {.rotation = 720, .time = 100ms, .iterations = forever});
    auto shortLived = std::make_unique<Movable>();
    scope.animate(*shortLived, {.alpha = 0, .time = 1s, .onComplete = note("gone")});
    run(250ms);
    // Two and a half rounds of 100 ms: half of 720.
    EXPECT_DOUBLE_EQ(thing.rotation, 360);

    thing.cancelTransitions();
    shortLived.reset();
    run(1010ms);
    EXPECT_DOUBLE_EQ(thing.rotation, 360);
    EXPECT_TRUE(notes.empty());
}

TEST_F(SchedulerTest, AnExceptionEndsOnlyItsOwnCallback) {
    scope.on(diagnostics.crash, [&](const std::string& what) { notes.push_back(what); });
    scope.after(1ms, [] { throw std::runtime_error("timer"); });
    scope.after(2ms, note("next timer"));
    scope.animate(thing, {.x = 1, .time = 1ms, .onComplete = [] { throw 7; }});
    const Ticket bad = scope.on(scheduler.enterFrame, [](const Frame&) { throw std::logic_error("frame"); });
    const Ticket good =
        scope.on(scheduler.enterFrame, [&](const Frame&) { notes.emplace_back("next listener"); });
    scheduler.advance(10ms);
    // Timers come first, then transitions, then frame listeners; the thrown 7 has no message to
    // pass on.
    EXPECT_THAT(notes, ElementsAre("timer", "next timer", "Unknown exception", "frame", "next listener"));
    EXPECT_TRUE(bad.active() && good.active());
}

TEST_F(SchedulerTest, ListenersMayAddListenersAndDestroyTheirSignal) {
    auto signal = std::make_unique<Signal<>>();
    scope.on(*signal, [&] {
        scope.on(*signal, note("added meanwhile"));
        return true;
    });
    scope.on(*signal, note("hears a claimed event"));
    // Ends the signal in the middle of its own `emit`, which must call no further listener yet
    // still return the claim of the first.
    scope.on(*signal, [&] { signal.reset(); });
    scope.on(*signal, note("after the end"));
    EXPECT_TRUE(signal->emit());
    EXPECT_THAT(notes, ElementsAre("hears a claimed event"));
}

TEST(Easing, CurvesPassThroughTheirKnownPoints) {
    const std::pair<const char*, double> atAQuarter[] = {
        {"linear", 0.25},      {"inQuad", 0.0625},  {"outQuad", 0.4375},
        {"inOutQuad", 0.125},  {"inSine", 0.0761},  {"outSine", 0.3827},
        {"inOutSine", 0.1464}, {"inBack", -0.0641}, {"outBack", 0.8174}};
    for (const auto& [name, value] : atAQuarter) {
        EXPECT_NEAR(ease(easingNamed(name).value(), 0.25), value, 1e-4) << name;
        EXPECT_NEAR(ease(easingNamed(name).value(), 0.9999), 1, 1e-3) << name;
    }
}

} // namespace
} // namespace engine
