#pragma once

#include "engine/core/geometry.hpp"

/// Where the title's pieces lie, in design units, for the screens that line up with them.
namespace quillo::title {

/// In the top right corner; the kid picker draws its pressed look in the same place.
inline constexpr engine::Vec2 kidPickerIconAt{1948, 100};

/// The kid picker's panel hangs under the icon, its right side on the right edge.
inline constexpr engine::Bounds pickerPanel{1419, 185, 2048, 535};

/// Row 1 is the top one. The first begins 20 below the panel's top; the others are a unit taller.
constexpr engine::Bounds pickerRow(int slot) {
    const double top = pickerPanel.yMin + 20 + 110 * (slot - 1) + (slot > 1 ? slot - 2 : 0);
    return {pickerPanel.xMin, top, pickerPanel.xMax, top + (slot == 1 ? 110 : 111)};
}

/// An edge does not count as inside.
constexpr bool strictlyInside(const engine::Bounds& bounds, engine::Vec2 point) {
    return point.x > bounds.xMin && point.x < bounds.xMax && point.y > bounds.yMin && point.y < bounds.yMax;
}

} // namespace quillo::title
