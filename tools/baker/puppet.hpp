#pragma once

#include "baker/parts.hpp"
#include "engine/skeleton/skeleton.hpp"

namespace baker {

/// A rig that the engine poses and Cairo draws.
class Puppet {
public:
    explicit Puppet(DrawnRig rig);

    const engine::SkeletonData& data() const { return skeleton_.data(); }
    engine::Bounds bounds() const { return skeleton_.bounds(); }

    /// These two throw for a name that the rig does not have, and say which it has.
    const engine::Animation& animation(const std::string& name) const;
    void wear(const std::string& skin);

    void pose(const engine::Animation& animation, engine::Duration time);

    /// In the rig's coordinates.
    void draw(cairo_t* canvas) const;

private:
    engine::Skeleton skeleton_;
    Parts parts_;
};

} // namespace baker
