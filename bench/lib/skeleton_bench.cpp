/*
 * Measures the posing of many skeletons at once, without drawing them, and counts the allocations
 * made meanwhile. writeWorm first writes a made-up rig and its atlas into a temporary folder,
 * which the driver has as its assets. SpineManager then builds forty views from those files, so
 * they must be written before the first view is created. Each timed step is one call of
 * spines.update.
 */
#include "allocations.hpp"
#include "floors.hpp"
#include "lib/skeleton/spine_manager.hpp"

#include <nlohmann/json.hpp>

namespace bench {
namespace {

using namespace engine;
using nlohmann::json;

constexpr int rigCount = 40;
constexpr int boneCount = 15;

/// A chain of bones with one part each, and every property of each keyed.
void writeWorm(const support::TempFolder& folder, const std::string& page) {
    const json boneKeys = json::parse(R"({"rotate": [[0.3, 9], [0.7, -9], [1, 0]],
        "translate": [[0.5, 2, 2], [1, 0, 0]], "scale": [[0.5, 1.02, 0.98], [1, 1, 1]]})");
    const json slotKeys = json::parse(R"({"color": [[0.5, "#ffcccc"], [1, "#ffffff"]]})");
    json rig = json::parse(
        R"({"animations": {"wriggle": {"events": [[0.5, "half"]]}, "rest": {"like": "wriggle"}}})");
    std::string atlas = "\n" + page + "\n";
    std::string parent = "root";
    for (int i = 0; i < boneCount; ++i) {
        const std::string name = "ring" + std::to_string(i);
        // exchange hands out the previous name and keeps this one for the next round: ring0 hangs
        // on root, ring1 on ring0, and so on down the chain. The first push_back turns the missing
        // entry into an array.
        rig["bones"].push_back(
            {{"name", name}, {"parent", std::exchange(parent, name)}, {"at", {i * 12, 0}}});
        rig["slots"].push_back(name);
        rig["regions"][name] = {i * 12, -16, 32, 32};
        rig["animations"]["wriggle"]["bones"][name] = boneKeys;
        rig["animations"]["wriggle"]["slots"][name] = slotKeys;
        // Each part has its own 32 pixel square in a row, ring2 at 64, 0. The page must therefore
        // be boneCount * 32 wide, as the caller makes it.
        atlas += name + "\n  xy: " + std::to_string(i * 32) + ", 0\n  size: 32, 32\n";
    }
    folder.write("spines/worm/skeleton.json", rig.dump());
    folder.write("spines/worm/skeleton.atlas", atlas);
}

/// Target: 0.25 floors, without allocating. Every rig is blending two animations throughout.
void posingFortyRigs(benchmark::State& state) {
    const support::TempFolder assets;
    support::Driver driver({.assets = assets.path()});
    writeWorm(assets, driver.makePicture("worm.png", translucentPicture({boneCount * 32, 32})));
    quillo::Logger logger(driver.system());
    quillo::SpineManager spines(driver.stage(), logger);
    for (int i = 0; i < rigCount; ++i) {
        // The mix lasts a minute, while 5 warm-up and 600 timed steps take about ten seconds at 60
        // frames a second, so the blend does not end during the run.
        auto& worm = *spines.createSpineView(driver.root(), "worm", 1, {{"rest", "wriggle", 1min}});
        const int column = i % 8;
        const int row = i / 8;
        worm.moveTo({100.0 + column * 230, 200.0 + row * 280});
        worm.animationState.setAnimationByName(1, "rest", true);
        worm.animationState.addAnimationByName(1, "wriggle", true);
    }

    std::size_t allocations = 0;
    const auto pose = [&](Duration step) {
        // Counting around update alone leaves out what the floor frames and the lists of samples
        // allocate. The sum also takes in the first pose and the warm-up, so it is a total and not
        // a figure for one step.
        const std::size_t before = allocationCount();
        spines.update({.step = step});
        allocations += allocationCount() - before;
    };
    // One second is where the keys of rest end, so the change to wriggle is under way before
    // anything is timed.
    pose(1s);
    measureInFloors(state, driver, [&] { pose(support::Driver::frameTime); });
    state.counters["allocations"] = allocations;
}
BENCHMARK_IN_FLOORS(posingFortyRigs);

} // namespace
} // namespace bench
