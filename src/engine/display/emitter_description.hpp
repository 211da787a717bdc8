#pragma once

#include "engine/core/json_field.hpp"

namespace engine {

/// What an emitter gives off; see docs/particles.md. Speeds are per second and angles in degrees.
struct EmitterDescription {
    /// Each particle draws its own value.
    struct Range {
        double low = 0;
        double high = 0;
    };

    std::string image;
    double rate = 0;
    Duration duration = Duration::max();
    Range lifetime; ///< Seconds.

    Vec2 area;
    double direction = -90;
    double spread = 0;
    Range speed;
    Vec2 gravity;
    double drag = 0;

    Range size;
    double growth = 1;
    Range rotation;
    Range spin;
    std::vector<Color> colors{colors::white};
    Duration fadeIn{};
    Duration fadeOut{};
};

/// Throws a `FormatError` at the first thing that is wrong.
EmitterDescription readEmitterDescription(std::string_view json);

} // namespace engine
