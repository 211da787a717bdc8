#pragma once

#include "engine/display/screen.hpp"

#include <string>

namespace quillo {

/// "@2" where the half-size pictures serve a screen, else nothing.
std::string imageSuffixFor(const engine::Screen& screen, std::string_view deviceModel);

} // namespace quillo
