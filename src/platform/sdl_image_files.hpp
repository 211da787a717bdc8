#pragma once

#include "engine/ports/image_files.hpp"

#include <memory>

namespace platform {

/// Decodes what is asked for ahead on a few threads of its own.
std::unique_ptr<engine::ImageFiles> makeImageFiles();

} // namespace platform
