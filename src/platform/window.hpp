#pragma once

#include "engine/core/time.hpp"
#include "engine/ports/renderer.hpp"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace platform {

struct WindowOptions {
    std::string title;
    std::optional<engine::PixelSize> size; ///< When absent, as large as sits well on the display.
    bool fullscreen = false;
    bool offscreen = false; ///< Draws as always, but needs no display.
    /// Once the window stands, before its renderer is made: work that would slow the window's opening, as
    /// libraries loaded beside it do, can begin here.
    std::function<void()> opened;
};

/// The game's window: its renderer and its input. There can be one at a time.
class Window {
public:
    /// Throws when there is no display, or no way to draw on it.
    explicit Window(const WindowOptions& options);
    ~Window();

    engine::Renderer& renderer();

    void setIcon(const engine::Bitmap& icon);
    void resize(engine::PixelSize size);

    /// Hands the engine all input that has come since the last call.
    void pump(engine::Engine& engine);

    /// Sleeps until there is something to pump, or at most `limit`.
    void waitForInput(std::optional<engine::Duration> limit = {});

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace platform
