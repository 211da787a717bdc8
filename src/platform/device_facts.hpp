#pragma once

#include "engine/ports/system.hpp"

namespace platform {

/// The device id is drawn at random and kept in `documents`; where it cannot be kept, it lasts for this run.
engine::DeviceFacts readDeviceFacts(const std::filesystem::path& documents);

} // namespace platform
