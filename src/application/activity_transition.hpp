#pragma once

#include "engine/core/time.hpp"

#include <optional>

namespace quillo {

/// With a `transition` the overlay makes that one fade and stays until its caller closes it. Without, it
/// fades to white, runs `switchCallback`, fades back and closes itself.
struct PopActivityTransitionParams {
    enum class Fade { fadeIn, fadeOut };

    struct Transition {
        Fade fade = Fade::fadeIn;
        engine::Callback onComplete;
    };

    engine::Callback switchCallback;
    std::optional<Transition> transition;
};

} // namespace quillo
