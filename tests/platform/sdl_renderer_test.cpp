#include "support/driver.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace platform {
namespace {

using namespace engine;

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096 / (1024 * 1024);
}

// The renderer draws into a texture through a framebuffer that it keeps for the texture's size, and a texture
// still attached there would keep its pixels after it is gone.
TEST(SdlRenderer, ATargetsPixelsGoWithIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "The address checker holds freed memory back for a while.";
#endif
    support::Driver driver;
    Renderer& renderer = driver.engine().ports.renderer;
    const auto drawnInto = [&](PixelSize size) {
        auto target = renderer.makeTarget(size);
        renderer.setTarget(target.get());
        renderer.clear({10, 20, 30, 255});
        renderer.setTarget(nullptr);
        renderer.finish();
        return target;
    };
    // Each size once, so that no later target of that size takes a gone one's place.
    const std::vector<PixelSize> sizes{{2001, 2000}, {2002, 2000}, {2003, 2000}, {2004, 2000}};
    drawnInto({8, 8}).reset(); // The renderer's own first-use memory.
    const double before = residentMegabytes();
    for (const PixelSize size : sizes)
        drawnInto(size).reset();
    renderer.finish();
    // Each held 15 MB.
    EXPECT_LT(residentMegabytes() - before, 15);
}

// A target that goes while another is drawn into leaves that one's clip as it was.
TEST(SdlRenderer, ATargetThatGoesLeavesTheClipOfTheOneDrawnInto) {
    support::Driver driver;
    Renderer& renderer = driver.engine().ports.renderer;
    const auto canvas = renderer.makeTarget({8, 8});
    for (Texture* drawnInto : {canvas.get(), static_cast<Texture*>(nullptr)}) {
        renderer.setTarget(drawnInto);
        renderer.setClip(std::nullopt);
        renderer.clear({0, 0, 0, 255});
        renderer.setClip(PixelRect{0, 0, 2, 2});
        renderer.makeTarget({4, 4}).reset();
        const Pixel white{255, 255, 255, 255};
        const Vertex corners[] = {{0, 0, white}, {8, 0, white}, {8, 8, white}, {0, 8, white}};
        const int indices[] = {0, 1, 2, 0, 2, 3};
        renderer.draw(nullptr, corners, indices, Blend::replace); // Within the clip alone.
        renderer.setClip(std::nullopt);
        EXPECT_EQ(renderer.read({0, 0, 1, 1}).pixels.front(), (Pixel{255, 255, 255, 255}));
        EXPECT_EQ(renderer.read({4, 4, 1, 1}).pixels.front(), (Pixel{0, 0, 0, 255}))
            << (drawnInto ? "target" : "window");
    }
    renderer.setTarget(nullptr);
}

// A target drawn from over a few frames, and not into, moves into a plain texture, and back when it is drawn
// into again: its pixels, smooth or exact, stay as they were through both moves.
TEST(SdlRenderer, ATargetKeepsItsPixelsAsItRestsAndIsDrawnIntoAgain) {
    support::Driver driver;
    Renderer& renderer = driver.engine().ports.renderer;
    const Pixel paper{100, 50, 20, 200};
    const Pixel ink{0, 90, 0, 90};
    const Pixel stamp{200, 0, 0, 255};
    const auto square = [&](const Texture* texture, float from, float to, Pixel tint, Blend blend) {
        const Vertex corners[] = {
            {from, from, tint, 0, 0}, {to, from, tint, 1, 0}, {to, to, tint, 1, 1}, {from, to, tint, 0, 1}};
        const int indices[] = {0, 1, 2, 0, 2, 3};
        renderer.draw(texture, corners, indices, blend);
    };
    const auto inWindow = [](Pixel pixel) {
        return Pixel{pixel.r, pixel.g, pixel.b, 255};
    }; // It has no alpha.
    const auto pixelAt = [&](Texture* texture, int x, int y) {
        renderer.setTarget(texture);
        const Pixel pixel = renderer.read({x, y, 1, 1}).pixels.front();
        renderer.setTarget(nullptr);
        return pixel;
    };
    for (const bool exact : {false, true}) {
        auto target = exact ? renderer.makeExactTarget({8, 8}) : renderer.makeTarget({8, 8});
        renderer.setTarget(target.get());
        renderer.clear(paper);
        square(nullptr, 0, 4, ink, Blend::replace);
        for (int frame = 0; frame < 4; ++frame) { // Drawn from, pixel for pixel, until it rests.
            renderer.setTarget(nullptr);
            renderer.clear({0, 0, 0, 255});
            square(target.get(), 0, 8, {255, 255, 255, 255}, Blend::replace);
            EXPECT_EQ(renderer.read({1, 1, 1, 1}).pixels.front(), inWindow(ink))
                << exact << " frame " << frame;
            EXPECT_EQ(renderer.read({6, 6, 1, 1}).pixels.front(), inWindow(paper))
                << exact << " frame " << frame;
            renderer.present();
        }
        renderer.setTarget(target.get());
        square(nullptr, 6, 8, stamp, Blend::replace);
        renderer.setTarget(nullptr);
        EXPECT_EQ(pixelAt(target.get(), 1, 1), ink) << exact;
        EXPECT_EQ(pixelAt(target.get(), 5, 5), paper) << exact;
        EXPECT_EQ(pixelAt(target.get(), 7, 7), stamp) << exact;
    }
}

} // namespace
} // namespace platform
