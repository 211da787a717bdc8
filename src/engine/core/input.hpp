#pragma once

#include "engine/core/geometry.hpp"

#include <cstdint>
#include <string>

namespace engine {

enum class TouchPhase { began, moved, ended, cancelled };

constexpr std::string_view nameOf(TouchPhase phase) {
    constexpr std::string_view names[] = {"began", "moved", "ended", "cancelled"};
    return names[static_cast<int>(phase)];
}

/// Tells the fingers that are down apart; it has no other meaning.
using TouchId = std::int64_t;

/// Positions are in content units.
struct Touch {
    TouchPhase phase = TouchPhase::began;
    TouchId id = 0;
    Vec2 position;
    Vec2 start; ///< Where the finger came down; the stage fills it in.

    bool isOver() const { return phase == TouchPhase::ended || phase == TouchPhase::cancelled; }
};

struct Wheel {
    Vec2 position;
    double notches = 0; ///< Positive towards the top of a page.
};

enum class KeyPhase { down, up };

struct Key {
    std::string name; ///< "back", or the key's own name in lower case: "a", "return", "left".
    KeyPhase phase = KeyPhase::down;
    bool shift = false;
    bool control = false; ///< Or the command key.
};

enum class SystemEvent { suspend, resume, exit };

} // namespace engine
