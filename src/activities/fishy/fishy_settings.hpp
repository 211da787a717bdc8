#pragma once

#include "engine/core/color.hpp"
#include "engine/core/time.hpp"

#include <string>
#include <vector>

namespace quillo::fishy {

using namespace std::chrono_literals;

/// One picture of a celebration's sea floor. x is a fraction of the real screen's width from its left edge,
/// y of the content height.
struct SceneryItem {
    std::string name;
    double x = 0;
    double y = 0;
    double anchorX = 0.5;
    double anchorY = 0.5;
    double xScale = 1;
};

struct CelebrationScene {
    std::vector<SceneryItem> bg; ///< Behind the creatures.
    std::vector<SceneryItem> fg; ///< In front of them.
};

struct FishySettings {
    engine::Duration minTimeAfterWakeUp = 500ms;
    double defaultScale = 0.1;
    double defaultStrokeWidth = 70;
    double maxStrokeWidth = 155;
    int minStrokeLevel = 4;
    double extraBumpWidth = 425;
    engine::Duration celebrationTime = 5250ms;
    int moveCategoryMaxLevel1 = 15;
    int moveCategoryMaxLevel2 = 30;
    engine::Color bgColor = engine::Color::bytes(255, 255, 255);
    engine::Color bgColorCelebration = engine::Color::bytes(131, 234, 237);
    std::vector<engine::Color> colors{engine::Color::bytes(254, 80, 71), engine::Color::bytes(252, 137, 110),
                                      engine::Color::bytes(253, 185, 56), engine::Color::bytes(50, 182, 160),
                                      engine::Color::bytes(252, 157, 115)};
    std::vector<CelebrationScene> celebrationScenes = makeCelebrationScenes();
    bool debugSamplePoints = false;

private:
    static std::vector<CelebrationScene> makeCelebrationScenes();
};

} // namespace quillo::fishy
