#pragma once

#include "engine/ports/audio.hpp"

namespace platform {

enum class Speakers {
    on, ///< Where there are any.
    off ///< Everything is mixed as usual, and goes nowhere.
};

/// A process has one mixer: this throws while an earlier one is still there.
std::unique_ptr<engine::Audio> makeAudio(Speakers speakers = Speakers::on);

} // namespace platform
