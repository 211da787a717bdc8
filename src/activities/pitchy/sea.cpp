#include "activities/pitchy/sea.hpp"

#include "engine/display/image.hpp"
#include "lib/utils/asset_folders.hpp"

#include <cmath>

namespace quillo::pitchy {
namespace {

using namespace std::chrono_literals;

struct Mark {
    engine::Vec2 at;
    double scale = 1;
};

// Scattered by hand so that no two lie alike in a row, over the widest screen's 2730 units; a line for each
// band of the sea, from the top.
// clang-format off
constexpr Mark shallows[] = {
    {{760, 140}, 0.9},
    {{-110, 300}, 1.1}, {{1700, 330}, 1},
    {{2230, 860}, 1.15},
    {{330, 1010}, 1},
    {{1230, 1400}, 1.2}, {{-190, 1390}, 0.85}};

constexpr Mark ripples[] = {
    {{520, 90}, 1}, {{1180, 130}, 0.85}, {{1880, 100}, 1.05}, {{2330, 150}, 0.9},
    {{-300, 300}, 0.9}, {{130, 420}, 1.05}, {{870, 390}, 0.8}, {{1560, 430}, 1}, {{2200, 380}, 0.95},
    {{-260, 700}, 1}, {{480, 720}, 0.9}, {{1270, 690}, 1.1}, {{1990, 730}, 0.85},
    {{60, 1000}, 0.95}, {{860, 1030}, 1.05}, {{1620, 990}, 0.9}, {{2320, 1050}, 1},
    {{-180, 1300}, 1}, {{520, 1290}, 0.85}, {{1150, 1320}, 1}, {{1900, 1300}, 1.1},
    {{240, 1480}, 0.9}, {{1500, 1490}, 0.95}, {{2260, 1470}, 0.9}};
// clang-format on

} // namespace

void addSea(engine::Group& layer) {
    const std::string images = assets::imgDir + "pitchy/";
    for (const Mark& mark : shallows) {
        auto& patch = layer.add<engine::Image>(images + "shallows.png");
        patch.moveTo(mark.at);
        patch.setScale(mark.scale);
        patch.alpha = 0.35;
    }
    int index = 0;
    for (const Mark& mark : ripples) {
        auto& ripple = layer.add<engine::Image>(images + "ripple.png");
        ripple.y = mark.at.y;
        ripple.setScale(mark.scale);
        // Swings of different lengths that never line up: the sea is never quite still, nor in step.
        const double share = std::fmod(index * 0.618, 1.0);
        ripple.alpha = 0.4 + 0.25 * share;
        engine::sway(ripple, mark.at.x, 9 + 8 * share, 3800ms + 2600ms * share, std::fmod(index * 0.37, 1.0));
        ++index;
    }
}

} // namespace quillo::pitchy
