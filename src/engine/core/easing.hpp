#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Easing {
    linear,
    inQuad,
    outQuad,
    inOutQuad,
    inSine,
    outSine,
    inOutSine,
    inBack,  ///< Winds up first.
    outBack, ///< Overshoots, then settles.
};

/// How far a motion has come when the fraction `t` of its time has passed; exactly 0 at 0 and 1 at 1.
double ease(Easing easing, double t);

std::optional<Easing> easingNamed(std::string_view name);

} // namespace engine
