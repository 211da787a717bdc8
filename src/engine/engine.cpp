/*
 * Turns input, passing time and requests for frames into single turns, each run under the
 * diagnostics with a sweep of the stage before and after. Input marks the picture as changed even
 * if nobody reacts to it, and advance() adds what callbacks and the scheduler report. draw()
 * clears that mark, and restFor() reads it to tell the loop how long it may sleep.
 */
#include "engine/engine.hpp"

#include "engine/ports/audio.hpp"
#include "engine/ports/http.hpp"

#include <utility>

namespace engine {

// The scheduler and the stage take references to members declared before them, so the order of the
// declarations matters.
Engine::Engine(const Ports& ports)
    : ports(ports), scheduler(diagnostics), stage(ports, scheduler, diagnostics, random), scenes(stage) {}

template <class Function>
void Engine::turn(const Function& function) {
    stage.sweep();
    // Before the function runs, so that input is judged by the window's present size.
    if (stage.fitWindow())
        changed_ = true;
    diagnostics(function);
    stage.sweep();
}

void Engine::handle(Touch touch) {
    changed_ = true;
    turn([&] {
        // Objects reach beyond what can be seen, but fingers must not.
        const Bounds visible = stage.screen().visible();
        // A touch refused here leaves no record in the router, which then drops its later moves
        // too. One that began inside is held at the edge instead: with xMax at 320, a move to 350
        // counts as 320.
        if (suspended_ || (touch.phase == TouchPhase::began && !visible.contains(touch.position)))
            return;
        touch.position = {std::clamp(touch.position.x, visible.xMin, visible.xMax),
                          std::clamp(touch.position.y, visible.yMin, visible.yMax)};
        stage.touches().dispatch(touch);
    });
}

void Engine::handle(const Wheel& wheel) {
    changed_ = true;
    turn([&] {
        if (stage.screen().visible().contains(wheel.position))
            stage.touches().dispatch(wheel);
    });
}

void Engine::handle(const Key& event) {
    changed_ = true;
    bool claimed = true; // So that a listener which throws does not close the game.
    turn([&] {
        KeyboardTarget* box = stage.keyboard().holder();
        // A key the text box handles does not reach the listeners; the back key skips the box.
        claimed = (box && event.name != "back" && box->handleKey(event)) || key.emit(event);
    });
    // Outside the turn above, because the exit runs a turn of its own.
    if (!claimed && event.name == "back" && event.phase == KeyPhase::up)
        handle(SystemEvent::exit);
}

void Engine::handle(SystemEvent event) {
    if (event == SystemEvent::exit) {
        if (std::exchange(exited_, true))
            return;
    } else {
        const bool suspend = event == SystemEvent::suspend;
        // A repeated suspend or resume stops here, so listeners hear each change once.
        if (std::exchange(suspended_, suspend) == suspend)
            return;
        // Goes straight to the router, since handle(Touch) already ignores touches once suspended_
        // is set.
        cancelTouches();
        ports.audio.setPaused(suspend);
    }
    changed_ = true;
    turn([&] { system.emitThrough(diagnostics, event); });
}

void Engine::handleText(const std::string& text) {
    changed_ = true;
    turn([&] {
        if (KeyboardTarget* box = stage.keyboard().holder())
            box->handleText(text);
        else
            typed.emitThrough(diagnostics, text);
    });
}

void Engine::handleComposition(const std::string& text, std::size_t caret) {
    changed_ = true;
    turn([&] {
        if (KeyboardTarget* box = stage.keyboard().holder())
            box->handleComposition(text, caret);
    });
}

void Engine::cancelTouches() {
    changed_ = true;
    turn([&] { stage.touches().cancelAll(); });
}

void Engine::advance(Duration step) {
    if (suspended_)
        return;
    turn([&] {
        for (const Callback& callback : ports.http.poll()) {
            changed_ = true;
            // Each callback runs under the diagnostics by itself, so one that throws does not keep
            // the rest from running. Replies and ended sounds come before the scheduler, whose
            // calls in this tick see their effects.
            diagnostics(callback);
        }
        for (const Callback& callback : ports.audio.poll()) {
            changed_ = true;
            diagnostics(callback);
        }
        scheduler.advance(step);
        stage.pictures().land();
        changed_ = changed_ || scheduler.activity().changed;
    });
}

bool Engine::draw() {
    bool drawn = false;
    turn([&] { drawn = stage.draw(); });
    // Cleared after the turn, which may itself set it for a resized window; this frame already
    // shows that.
    changed_ = false;
    return drawn;
}

// Zero asks for a tick at once; no value means there is nothing to wait for but input.
std::optional<Duration> Engine::restFor() const {
    if (changed_ || scheduler.activity().continues || ports.http.pendingCount() > 0 ||
        ports.audio.awaitsEnds() || stage.pictures().isLanding())
        return Duration{};
    return scheduler.untilNextCall();
}

} // namespace engine
