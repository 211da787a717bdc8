#pragma once

#include "engine/ports/image_files.hpp"

#include <memory>

namespace platform {

std::unique_ptr<engine::ImageFiles> makeImageFiles();

} // namespace platform
