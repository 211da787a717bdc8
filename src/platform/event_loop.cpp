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
    auto lastFrame = Clock::now();
    FramePacer pacer(lastFrame);

    for (window.pump(engine); !engine.hasExited(); window.pump(engine)) {
        if (engine.isSuspended()) {
            window.waitForInput();
            lastFrame = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        engine.advance(std::min<engine::Duration>(now - std::exchange(lastFrame, now), longestStep));
        engine.draw();
        window.renderer().present();
        engine.presented.emit();
        std::this_thread::sleep_until(pacer.next(Clock::now()));
    }
}

} // namespace platform
