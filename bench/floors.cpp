/*
 * Turns the time of a piece of work into a multiple of a reference frame, the floor, so that
 * results from different machines can be compared. measureInFloors alternates one floor frame with
 * one run of the work, then divides the median and the 99th percentile of the work by the median
 * floor. Both kinds of frame end in waitForPixels, so both include the drawing itself.
 */
#include "floors.hpp"

#include "engine/display/image.hpp"

namespace bench {
namespace {

using namespace engine;

// Reading back even one pixel has to wait for the drawing before it. Without the read, only the
// issuing of the commands would be timed.
void waitForPixels(Renderer& renderer) {
    benchmark::DoNotOptimize(renderer.read({0, 0, 1, 1}));
    renderer.present();
}

/// A second engine on the same devices, showing nothing but the floor's picture.
class Floor {
public:
    explicit Floor(support::Driver& driver) : engine_(driver.engine().ports) {
        const auto picture = driver.makePicture("floor.png", translucentPicture({1024, 768}));
        engine_.stage.root().add<Image>(picture, Screen::content).moveTo(Screen::centre);
    }

    void frame() {
        engine_.redraw(); // Drawn whole every time, though it never changes.
        engine_.draw();
        waitForPixels(engine_.ports.renderer);
    }

private:
    Engine engine_;
};

double secondsOf(const Callback& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

double percentile(std::vector<double> samples, std::size_t percent) {
    std::sort(samples.begin(), samples.end());
    // Multiplies before dividing, as whole numbers would otherwise round to nothing. Of 600 sorted
    // samples, 50 picks index 299 and 99 picks index 593. There must be at least one sample.
    return samples[(samples.size() - 1) * percent / 100];
}

// The floor measured against itself, which should come out near 1 and shows how steady the machine
// is.
void floor(benchmark::State& state) {
    support::Driver driver;
    Floor floor(driver);
    measureInFloors(state, driver, [&] { floor.frame(); });
}
BENCHMARK_IN_FLOORS(floor);

} // namespace

void finishedFrame(support::Driver& driver) {
    driver.advance();
    driver.engine().draw();
    waitForPixels(driver.window().renderer());
}

Bitmap translucentPicture(PixelSize size) {
    Bitmap bitmap(size);
    // The factor 1.0 makes the divisions fractional; between whole numbers they would all give 0.
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            bitmap.at(x, y) = Pixel::of({1.0 * x / size.width, 1.0 * y / size.height, 0.5, 0.9});
    return bitmap;
}

void measureInFloors(benchmark::State& state, support::Driver& driver, const Callback& work,
                     const Callback& prepare) {
    Floor floor(driver);
    for (int warmUp = 0; warmUp < 5; ++warmUp) { // The first frames compile shaders.
        floor.frame();
        if (prepare)
            prepare();
        work();
    }

    std::vector<double> floors;
    std::vector<double> times;
    while (state.KeepRunning()) {
        // The floor comes before prepare, so that nothing stands between prepare and the work it
        // sets up.
        floors.push_back(secondsOf([&] { floor.frame(); }));
        if (prepare)
            prepare();
        state.SetIterationTime(times.emplace_back(secondsOf(work)));
    }
    // With a median floor of 2 ms, a median work time of 5 ms is reported as 2.5 floors.
    const double unit = percentile(floors, 50);
    state.counters["floor_ms"] = unit * 1000;
    state.counters["median_floors"] = percentile(times, 50) / unit;
    state.counters["p99_floors"] = percentile(times, 99) / unit;
}

} // namespace bench
