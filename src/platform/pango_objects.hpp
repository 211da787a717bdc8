#pragma once

#include <pango/pangocairo.h>

#include <memory>

namespace platform {

/// Owns what a C library hands out, and gives it back with the library's own function.
template <auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};

template <class T, auto release>
using Released = std::unique_ptr<T, Releaser<release>>;

template <class T>
using Object = Released<T, g_object_unref>;

/// Pango counts in 1024ths.
inline double units(int pangoUnits) {
    return pango_units_to_double(pangoUnits);
}

} // namespace platform
