#pragma once

#include "baker/image.hpp"
#include "baker/sources.hpp"
#include "engine/core/geometry.hpp"

#include <vector>

namespace baker {

/// A drawing, with all that it borrows from other files and with the style sheet applied.
class Svg {
public:
    Svg(Sources& sources, const Path& file);

    engine::Bounds viewBox() const { return viewBox_; }

    /// Its `width` and `height`, or else those of the view box.
    engine::PixelSize size() const { return size_; }

    /// The ids of its top-level groups.
    const std::vector<std::string>& groups() const { return groups_; }

    /// Where a group's shapes and strokes lie. A blur may reach further.
    engine::Bounds measure(const std::string& group) const;

    /// Stretches `area` over `size`. It may lie beyond the view box. Given a group, draws that alone.
    Image render(engine::Bounds area, engine::PixelSize size, const std::string& group = {}) const;

private:
    std::string markup_;
    std::string styleSheet_;
    engine::Bounds viewBox_;
    engine::PixelSize size_;
    std::vector<std::string> groups_;
};

} // namespace baker
