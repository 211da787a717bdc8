/*
 * Gives callers a text typesetter through the engine's interface alone.
 */
#pragma once

#include "engine/ports/typesetter.hpp"

namespace platform {

std::unique_ptr<engine::Typesetter> makeTypesetter();

} // namespace platform
