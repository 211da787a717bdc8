#pragma once

#include "engine/core/input.hpp"
#include "platform/sdl_support.hpp"

#include <map>

namespace engine {
class Engine;
}

namespace platform {

/// Turns SDL's events into the engine's. The mouse is one more finger, and Escape is the back key.
class SdlInput {
public:
    explicit SdlInput(SDL_Window& window) : window_(window) {}

    void translate(const SDL_Event& event, engine::Engine& engine);

private:
    void translateFinger(const SDL_TouchFingerEvent& event, engine::TouchPhase phase, engine::Engine& engine);
    void translateMouse(int x, int y, engine::TouchPhase phase, engine::Engine& engine) const;
    engine::Vec2 fractionOfWindow(int x, int y) const;

    SDL_Window& window_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, engine::TouchId> fingers_;
    engine::TouchId lastId_ = 0;
};

} // namespace platform
