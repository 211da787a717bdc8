/*
 * Measures in floors what many moving sprites cost to update, to draw and to read back from.
 * addSprites fills a given area with sprites that turn and travel without end, and the benchmarks
 * differ in where that area lies and in what they time. Two time a whole finished frame, the third
 * the reading of one pixel.
 */
#include "engine/display/image.hpp"
#include "floors.hpp"

namespace bench {
namespace {

using namespace engine;

void addSprites(support::Driver& driver, int count, const Bounds& area) {
    const auto picture = driver.makePicture("sprite.png", translucentPicture({32, 32}));
    Random& random = driver.engine().random;
    const auto somewhere = [&] {
        return Vec2{random.within(area.xMin, area.xMax), random.within(area.yMin, area.yMax)};
    };
    for (int i = 0; i < count; ++i) {
        auto& sprite = driver.root().add<Image>(picture, Size{64, 64});
        sprite.moveTo(somewhere());
        // The goal lies in the same area as the start, so sprites placed off the screen also head
        // for a point off it.
        const Vec2 goal = somewhere();
        sprite.scope().animate(
            sprite, {.x = goal.x, .y = goal.y, .rotation = 720, .time = 3s, .iterations = forever});
    }
}

/// Target: 3 floors. The strips are blended and overlap, as sky, sea and sand do.
void backdropAndSprites(benchmark::State& state) {
    support::Driver driver;
    const auto strip = driver.makePicture("strip.png", translucentPicture({1365, 320}));
    // The strips are 640 tall and stand 448 apart, so neighbours share a band of 192 that is
    // blended twice.
    for (const double y : {320, 768, 1216}) {
        auto& image = driver.root().add<Image>(strip, Size{2730, 640});
        image.moveTo({700, y});
        image.scope().animate(image, {.x = 1340, .time = 2s, .iterations = forever});
    }
    addSprites(driver, 200, Bounds::at({}, Screen::content));
    measureInFloors(state, driver, [&] { finishedFrame(driver); });
}
BENCHMARK_IN_FLOORS(backdropAndSprites);

void aThousandSpritesOutOfSight(benchmark::State& state) {
    support::Driver driver;
    addSprites(driver, 1000, Bounds::at({3000, 0}, Screen::content));
    // finishedFrame still advances all thousand animations, though no sprite is to be seen.
    measureInFloors(state, driver, [&] { finishedFrame(driver); });
}
BENCHMARK_IN_FLOORS(aThousandSpritesOutOfSight);

void pixelReadBack(benchmark::State& state) {
    support::Driver driver;
    addSprites(driver, 200, Bounds::at({}, Screen::content));
    // No tick runs between the iterations, so the sprites' movement is not part of the time.
    measureInFloors(state, driver, [&] { benchmark::DoNotOptimize(driver.pixel(Screen::centre)); });
}
BENCHMARK_IN_FLOORS(pixelReadBack);

} // namespace
} // namespace bench
