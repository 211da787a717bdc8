#include "platform/sdl_image_files.hpp"

#include "platform/sdl_support.hpp"

#include <SDL_image.h>

#include <array>
#include <cstring>
#include <fstream>
#include <optional>

namespace platform {
namespace {

using namespace engine;

std::optional<PixelSize> sizeInPngHeader(const std::filesystem::path& file) {
    struct {
        std::array<char, 16> signatureAndChunk;
        Uint32 width;
        Uint32 height;
    } header{};
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(&header), sizeof header);
    const PixelSize size{static_cast<int>(SDL_SwapBE32(header.width)),
                         static_cast<int>(SDL_SwapBE32(header.height))};
    const bool isPng = std::memcmp(header.signatureAndChunk.data(), "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) == 0;
    return isPng && size.width > 0 && size.height > 0 ? std::optional(size) : std::nullopt;
}

Pixel premultiplied(Pixel straight) {
    const auto scale = [&](int channel) {
        return static_cast<std::uint8_t>((channel * straight.a + 127) / 255);
    };
    return {scale(straight.r), scale(straight.g), scale(straight.b), straight.a};
}

class SdlImageFiles : public ImageFiles {
public:
    Bitmap decode(const std::filesystem::path& file) override {
        auto surface = own(IMG_Load(file.c_str()));
        if (surface->format->format != SDL_PIXELFORMAT_RGBA32)
            surface = own(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));

        Bitmap bitmap({surface->w, surface->h});
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(&bitmap.at(0, y), static_cast<const char*>(surface->pixels) + y * surface->pitch,
                        surface->w * sizeof(Pixel));
        for (Pixel& pixel : bitmap.pixels)
            if (pixel.a != 255)
                pixel = premultiplied(pixel);
        return bitmap;
    }

    PixelSize measure(const std::filesystem::path& file) override {
        const auto size = sizeInPngHeader(file);
        return size ? *size : decode(file).size;
    }

    void savePng(const Bitmap& bitmap, const std::filesystem::path& file) override {
        if (IMG_SavePNG(surfaceOf(bitmap).get(), file.c_str()) != 0)
            throw std::runtime_error(SDL_GetError());
    }
};

} // namespace

std::unique_ptr<ImageFiles> makeImageFiles() {
    return std::make_unique<SdlImageFiles>();
}

} // namespace platform
