// The least a program can do to show a frame: the measure that the game's start-up and memory are held to.
// With --floor it draws one full-window blended picture sixty times a second instead, paced as the game
// paces its frames: the measure for the game's processor time.

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Options {
    int width = 1024;
    int height = 768;
    bool floor = false;
};

// False for an unknown word, a --size with nothing after it, or a size that does not give two
// numbers; main then prints the usage and stops. In --size 800x600 the ++i steps onto the value,
// so the loop does not take it for an option.
bool read(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--floor")
            options.floor = true;
        else if (word != "--size" || ++i == argc ||
                 std::sscanf(argv[i], "%dx%d", &options.width, &options.height) != 2)
            return false;
    }
    return true;
}

/// A soft pattern that is nowhere opaque, as the frame benchmarks' floor holds.
SDL_Texture* translucentPicture(SDL_Renderer* renderer, int width, int height) {
    std::vector<Uint8> pixels(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Uint8* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            // Integer division keeps red below 255: at width 1024 it runs from 0 to 255 * 1023 /
            // 1024 = 254.
            pixel[0] = static_cast<Uint8>(255 * x / width);
            pixel[1] = static_cast<Uint8>(255 * y / height);
            pixel[2] = 128;
            pixel[3] = 230;
        }
    // ABGR8888 names a packed 32-bit value, which on a little-endian machine lies in memory as
    // red, green, blue, alpha, the order written above.
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

void showFloors(SDL_Renderer* renderer, SDL_Window* window) {
    int width = 0;
    int height = 0;
    // In pixels, which can outnumber the window's own units on a high-density display, so that the
    // picture has one texel for each pixel drawn.
    SDL_GL_GetDrawableSize(window, &width, &height);
    SDL_Texture* picture = translucentPicture(renderer, width, height);
    if (!picture) {
        std::fprintf(stderr, "Cannot make the picture: %s\n", SDL_GetError());
        return;
    }
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::nanoseconds period{1'000'000'000 / 60};
    auto glFlush = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    // Each deadline is one period after the last, unless the frame overran that, when counting
    // restarts from now. After a deadline near 33 ms, a frame that ends at 60 ms makes the next
    // one 60, not 50, so lost frames are not made up in a burst.
    for (auto due = Clock::now();; due = std::max(due + period, Clock::now())) {
        for (SDL_Event event; SDL_PollEvent(&event);)
            if (event.type == SDL_QUIT) {
                SDL_DestroyTexture(picture);
                return;
            }
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        if (glFlush) // As the game hands each frame on.
            glFlush();
        std::this_thread::sleep_until(due);
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!read(argc, argv, options)) {
        std::fprintf(stderr, "usage: quillo-empty-window [--size WxH] [--floor]\n");
        return EXIT_FAILURE;
    }
    // As the game's window and renderer are made.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "No display: %s\n", SDL_GetError());
        return EXIT_FAILURE;
    }
    // The driver hint is read when the renderer is created, so it must be set before that.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window =
        SDL_CreateWindow("Empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // Without a window no renderer is tried, so the one check below covers both failures.
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "Cannot draw: %s\n", SDL_GetError());
        return EXIT_FAILURE;
    }
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    std::printf("first frame\n");
    // Output to a pipe is buffered, so without the flush a benchmark waiting for this line would
    // not see it while the loops below run.
    std::fflush(stdout);

    if (options.floor)
        showFloors(renderer, window);
    else
        for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
        }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return EXIT_SUCCESS;
}
