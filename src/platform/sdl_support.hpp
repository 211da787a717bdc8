#pragma once

// For this folder's source files alone: nothing outside it sees SDL.

#include "engine/ports/bitmap.hpp"

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(SDL_PixelFormat* format) const { SDL_FreeFormat(format); }
};

template <class T>
using Owned = std::unique_ptr<T, SdlDeleter>;

/// Takes what SDL made, or throws SDL's reason for not making it.
template <class T>
Owned<T> own(T* made, const std::string& context = "") {
    if (!made)
        throw std::runtime_error(context + SDL_GetError());
    return Owned<T>(made);
}

/// A copy with straight alpha, as files and desktops want it.
Owned<SDL_Surface> surfaceOf(const engine::Bitmap& bitmap);

} // namespace platform
