#pragma once

#include "engine/core/easing.hpp"
#include "engine/core/geometry.hpp"
#include "engine/core/task.hpp"
#include "engine/core/time.hpp"

#include <optional>

namespace engine {

/// As a count of repeats: without end.
inline constexpr int forever = -1;

/// What a transition can move. Transitions end with the thing they move.
class Movable {
public:
    Movable() = default;
    virtual ~Movable() = default;
    Movable(const Movable&) = delete;
    Movable& operator=(const Movable&) = delete;

    /// Whether its changes can be seen; a screen that only moves what is hidden need not be drawn again.
    virtual bool isShown() const { return true; }

    double x = 0;
    double y = 0;
    double xScale = 1; ///< Negative mirrors.
    double yScale = 1;
    double rotation = 0; ///< Degrees, clockwise.
    double alpha = 1;

    Vec2 position() const { return {x, y}; }
    void moveTo(Vec2 to) {
        x = to.x;
        y = to.y;
    }
    void setScale(double scale) { xScale = yScale = scale; }

    /// Stops every transition of this object where it stands, whichever scope started it.
    void cancelTransitions() { transitions_.cancelAll(); }

private:
    friend class Scope;
    TicketList transitions_;
};

/// A transition: the values to reach, and how. It reads its start values when its delay is over.
struct Motion {
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> xScale;
    std::optional<double> yScale;
    std::optional<double> rotation;
    std::optional<double> alpha;

    Duration time = 500ms;
    Duration delay = 0ms;
    Easing easing = Easing::linear;
    int iterations = 1; ///< Each begins again from the first start values.

    Callback onStart;
    std::function<void(double)> onStep; ///< Hears the eased progress, to move anything else along.
    Callback onComplete;
};

} // namespace engine
