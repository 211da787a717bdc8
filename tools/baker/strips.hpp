#pragma once

#include "baker/puppet.hpp"

namespace baker {

/// Pictures of a rig's animations, frame by frame, all at one scale.
class Strips {
public:
    /// A film is shown through its `views`, which are outlined; any other rig is shown whole.
    Strips(Puppet puppet, std::string title, int frames, std::vector<engine::Bounds> views = {});

    Image draw(const engine::Animation& animation);

private:
    std::vector<engine::Duration> momentsOf(const engine::Animation& animation) const;
    engine::Bounds stageOf(const engine::Animation& animation);
    double chooseScale();
    void drawStage(cairo_t* canvas, engine::Bounds stage) const;

    Puppet puppet_;
    std::string title_;
    int frames_;
    std::vector<engine::Bounds> views_;
    double scale_ = chooseScale();
};

/// Cuts the parts of a baked rig out of its pages, as the game does.
DrawnRig loadBakedRig(const Path& folder);

} // namespace baker
