#pragma once

#include "engine/ports/renderer.hpp"

struct SDL_Window;

namespace platform {

/// Draws into a window with OpenGL. Throws when the window cannot have that.
std::unique_ptr<engine::Renderer> makeRenderer(SDL_Window& window, bool vsync);

} // namespace platform
