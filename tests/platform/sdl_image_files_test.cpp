#include "platform/sdl_image_files.hpp"
#include "support/temp_folder.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace platform {
namespace {

using namespace engine;

/// Two pixels in a layout of SDL's, or a whole file.
struct Written {
    Uint32 format;
    std::vector<Uint8> bytes;
};

// Colours without alpha where one of them is transparent, which SDL can read but not write: (200, 100, 50)
// and (10, 20, 30), the first named transparent.
const std::vector<Uint8> rgbWithTransparentColour{
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x7b,
    0x40, 0xe8, 0xdd, 0x00, 0x00, 0x00, 0x06, 0x74, 0x52, 0x4e, 0x53, 0x00, 0xc8, 0x00, 0x64,
    0x00, 0x32, 0x30, 0xca, 0x96, 0xf7, 0x00, 0x00, 0x00, 0x0f, 0x49, 0x44, 0x41, 0x54, 0x78,
    0xda, 0x63, 0x38, 0x91, 0x62, 0xc4, 0x25, 0x22, 0x07, 0x00, 0x07, 0xd7, 0x01, 0x9b, 0x97,
    0xae, 0x97, 0x2e, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

std::filesystem::path pngOf(const support::TempFolder& folder, const Written& written) {
    if (written.format == SDL_PIXELFORMAT_UNKNOWN)
        return folder.write("picture.png", std::string(written.bytes.begin(), written.bytes.end()));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, written.format);
    std::memcpy(surface->pixels, written.bytes.data(), written.bytes.size());
    auto file = folder / "picture.png";
    IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    return file;
}

// Pictures come decoded and premultiplied, whatever layout their file has.
TEST(SdlImageFiles, DecodesEachLayoutToPremultipliedPixels) {
    const support::TempFolder folder;
    const auto images = makeImageFiles();
    const struct {
        Written written;
        std::vector<Pixel> expected;
    } cases[] = {
        {{SDL_PIXELFORMAT_RGBA32, {200, 100, 50, 255, 200, 100, 50, 128}},
         {{200, 100, 50, 255}, {100, 50, 25, 128}}},
        {{SDL_PIXELFORMAT_RGB24, {200, 100, 50, 10, 20, 30}}, {{200, 100, 50, 255}, {10, 20, 30, 255}}},
        {{SDL_PIXELFORMAT_UNKNOWN, rgbWithTransparentColour}, {{0, 0, 0, 0}, {10, 20, 30, 255}}},
    };
    for (const auto& [written, expected] : cases) {
        const Bitmap bitmap = images->decode(pngOf(folder, written));
        ASSERT_EQ(bitmap.size, (PixelSize{2, 1}));
        EXPECT_EQ(bitmap.pixels, expected) << SDL_GetPixelFormatName(written.format);
        // The decode that runs beside the game gives the same.
        EXPECT_EQ(images->decodeSoon(pngOf(folder, written), [](const Bitmap&) {})->take().pixels, expected);
    }
}

} // namespace
} // namespace platform
