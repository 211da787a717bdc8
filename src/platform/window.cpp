#include "platform/window.hpp"

#include "platform/sdl_input.hpp"
#include "platform/sdl_renderer.hpp"
#include "platform/sdl_support.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string_view>

#ifdef __SANITIZE_ADDRESS__
// SDL unloads the GL driver with the window, and all that the driver still holds would count as leaked.
extern "C" int dlclose(void*) {
    return 0;
}
#endif

namespace platform {
namespace {

using engine::PixelSize;

class VideoSubsystem {
public:
    explicit VideoSubsystem(bool offscreen) {
        if (offscreen)
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); // Or each touch would come twice.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1"); // Or a long Japanese composition is cut short.
        SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("No display: ") + SDL_GetError());
        SDL_StopTextInput(); // SDL starts it; the text boxes ask for it while they are edited.

        // Left to itself, SDL falls back on drivers that show nothing.
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && (driver == "offscreen" || driver == "dummy")) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error("No display: start the game from a graphical desktop");
        }
    }
    ~VideoSubsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    VideoSubsystem(const VideoSubsystem&) = delete;
    VideoSubsystem& operator=(const VideoSubsystem&) = delete;
};

PixelSize comfortableSize() {
    SDL_Rect desktop{0, 0, 1600, 900};
    SDL_GetDisplayUsableBounds(0, &desktop);
    const int height = std::min(desktop.h, desktop.w * 3 / 4) * 17 / 20;
    const int width = std::min(height * 16 / 9, desktop.w * 17 / 20);
    return {width & ~1, height & ~1};
}

Owned<SDL_Window> openWindow(const WindowOptions& options) {
    const PixelSize size = options.size ? *options.size : comfortableSize();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    auto window = own(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       size.width, size.height, flags),
                      "Cannot open a window: ");
    if (options.opened)
        options.opened();
    return window;
}

} // namespace

struct Window::Parts {
    explicit Parts(const WindowOptions& options)
        : video(options.offscreen),
          window(openWindow(options)),
          renderer(makeRenderer(*window, !options.offscreen)),
          input(*window) {}

    VideoSubsystem video;
    Owned<SDL_Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    SdlInput input;
};

Window::Window(const WindowOptions& options) : parts_(std::make_unique<Parts>(options)) {}

Window::~Window() = default;

engine::Renderer& Window::renderer() {
    return *parts_->renderer;
}

void Window::setIcon(const engine::Bitmap& icon) {
    SDL_SetWindowIcon(parts_->window.get(), surfaceOf(icon).get());
}

void Window::resize(PixelSize size) {
    SDL_SetWindowSize(parts_->window.get(), size.width, size.height);
}

void Window::pump(engine::Engine& engine) {
    for (SDL_Event event; SDL_PollEvent(&event);)
        parts_->input.translate(event, engine);
}

void Window::waitForInput(std::optional<engine::Duration> limit) {
    if (!limit) {
        SDL_WaitEvent(nullptr);
        return;
    }
    // Rounded up, so that a timer is not woken for just before it falls due.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(*limit).count();
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::int64_t>(milliseconds, 60'000)));
}

} // namespace platform
