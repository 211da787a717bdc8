#include "platform/event_loop.hpp"

#include "engine/engine.hpp"
#include "platform/window.hpp"

#include <thread>
#include <utility>

namespace platform {
namespace {

// After a stall the game goes on from where it stood, instead of leaping ahead.
constexpr engine::Duration longestStep = std::chrono::milliseconds(250);

} // namespace

void runEventLoop(engine::Engine& engine, Window& window) {
    using Clock = FramePacer::Clock;
    auto lastTick = Clock::now();
    FramePacer pacer(lastTick);
    engine::Duration rested{};

    for (window.pump(engine); !engine.hasExited(); window.pump(engine)) {
        if (engine.isSuspended()) {
            window.waitForInput();
            lastTick = Clock::now();
            continue;
        }
        // Time spent resting on purpose passes in full: the timer that was waited for falls due.
        const auto now = Clock::now();
        engine.advance(std::min<engine::Duration>(now - std::exchange(lastTick, now), longestStep + rested));
        rested = {};
        if (engine.needsDrawing() && engine.draw()) {
            window.renderer().present();
            engine.presented.emit();
        }
        // A screen where nothing moves sleeps until a touch, or until its next timer.
        if (const auto rest = engine.restFor(); !rest || *rest > FramePacer::period) {
            const auto before = Clock::now();
            window.waitForInput(rest);
            rested = Clock::now() - before;
            pacer = FramePacer(Clock::now());
        } else {
            std::this_thread::sleep_until(pacer.next(Clock::now()));
        }
    }
}

} // namespace platform
