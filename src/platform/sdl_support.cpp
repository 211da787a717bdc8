/*
 * Copies a premultiplied bitmap into a new SDL surface, dividing each colour by its alpha on the
 * way.
 */
#include "platform/sdl_support.hpp"

#include <algorithm>

namespace platform {

using engine::Pixel;

Owned<SDL_Surface> surfaceOf(const engine::Bitmap& bitmap) {
    auto surface = own(
        SDL_CreateRGBSurfaceWithFormat(0, bitmap.size.width, bitmap.size.height, 32, SDL_PIXELFORMAT_RGBA32));
    std::transform(bitmap.pixels.begin(), bitmap.pixels.end(), static_cast<Pixel*>(surface->pixels),
                   [](Pixel pixel) {
                       // Rounded to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha
                       // 0 divides by 1 instead, and the cap keeps the result within a byte.
                       const auto straight = [&](int channel) {
                           return static_cast<std::uint8_t>(
                               std::min((channel * 255 + pixel.a / 2) / std::max<int>(pixel.a, 1), 255));
                       };
                       return Pixel{straight(pixel.r), straight(pixel.g), straight(pixel.b), pixel.a};
                   });
    return surface;
}

} // namespace platform
