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

} // namespace
} // namespace platform
