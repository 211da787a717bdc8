/*
 * Turns a fraction of time into a fraction of the way by picking a curve. The curves are written
 * for easing in, and `out` derives the opposite form from them. Names from outside become
 * enumerators by exact match.
 */
#include "engine/core/easing.hpp"

#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

double quad(double t) {
    return t * t;
}

double sine(double t) {
    return 1 - std::cos(t * std::numbers::pi / 2);
}

// Dips below zero before rising: at t = 0.5 it gives 0.25 * (0.5 - 0.85), about -0.088.
double back(double t) {
    constexpr double tenPercentOvershoot = 1.70158;
    return t * t * (t + tenPercentOvershoot * (t - 1));
}

// Plays the curve backwards and upside down: quad at 0.25 becomes 1 - 0.75 * 0.75 = 0.4375.
double out(double (*in)(double), double t) {
    return 1 - in(1 - t);
}

} // namespace

double ease(Easing easing, double t) {
    // Holds times outside the range at the ends, where a curve would run on: quad(2) is 4.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    switch (easing) {
    case Easing::linear: break;
    case Easing::inQuad: return quad(t);
    case Easing::outQuad: return out(quad, t);
    case Easing::inOutQuad: return t < 0.5 ? 2 * quad(t) : 1 - 2 * quad(1 - t);
    case Easing::inSine: return sine(t);
    case Easing::outSine: return out(sine, t);
    // One formula serves both halves, as the cosine carries on smoothly past t = 0.5.
    case Easing::inOutSine: return sine(2 * t) / 2;
    case Easing::inBack: return back(t);
    case Easing::outBack: return out(back, t);
    }
    return t;
}

std::optional<Easing> easingNamed(std::string_view name) {
    constexpr std::pair<std::string_view, Easing> names[] = {
        {"linear", Easing::linear},       {"inQuad", Easing::inQuad}, {"outQuad", Easing::outQuad},
        {"inOutQuad", Easing::inOutQuad}, {"inSine", Easing::inSine}, {"outSine", Easing::outSine},
        {"inOutSine", Easing::inOutSine}, {"inBack", Easing::inBack}, {"outBack", Easing::outBack},
    };
    for (const auto& [known, easing] : names)
        if (known == name)
            return easing;
    return std::nullopt;
}

} // namespace engine
