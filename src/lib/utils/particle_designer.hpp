#pragma once

#include "engine/display/emitter.hpp"
#include "engine/display/group.hpp"
#include "lib/utils/asset_folders.hpp"
#include "lib/utils/logger.hpp"

namespace quillo {

/// Adds a paused emitter from a description file, such as "confetti/note.json". When the file or its
/// image is missing or broken, that is logged and the handle is empty.
engine::Handle<engine::Emitter> newEmitter(engine::Group& parent, Logger& logger, const std::string& fileName,
                                           const std::filesystem::path& folder = assets::particleFXDir);

} // namespace quillo
