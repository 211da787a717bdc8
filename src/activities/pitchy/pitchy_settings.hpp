#pragma once

#include "engine/core/color.hpp"
#include "engine/core/time.hpp"

#include <array>
#include <string>
#include <vector>

namespace quillo::pitchy {

using namespace std::chrono_literals;

struct PitchySettings {
    double characterRadius = 160;
    double dropDist = 380;
    double singDist = 140;
    engine::Duration noteLen = 2000ms;
    engine::Duration nextLevelTime = 4000ms;
    /// The tints of the celebration's fish.
    std::vector<engine::Color> colors{
        engine::Color::bytes(254, 80, 71),   engine::Color::bytes(253, 185, 56),
        engine::Color::bytes(252, 137, 110), engine::Color::bytes(228, 198, 147),
        engine::Color::bytes(139, 84, 179),  engine::Color::bytes(50, 182, 160),
        engine::Color::bytes(25, 130, 143)};
};

/// The fifteen sung notes, the C major scale over two octaves from low to high; note k is entry k - 1.
inline const std::array<std::string, 15> noteSoundFiles{
    "pitchy/5c.wav", "pitchy/5d.wav", "pitchy/5e.wav", "pitchy/5f.wav", "pitchy/5g.wav",
    "pitchy/5a.wav", "pitchy/5b.wav", "pitchy/6c.wav", "pitchy/6d.wav", "pitchy/6e.wav",
    "pitchy/6f.wav", "pitchy/6g.wav", "pitchy/6a.wav", "pitchy/6b.wav", "pitchy/7c.wav"};

} // namespace quillo::pitchy
