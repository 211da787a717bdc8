#pragma once

#include "engine/display/group.hpp"
#include "engine/display/image.hpp"

namespace quillo::pitchy {

class Singer;

/// A place for one singer. Islands that share an id form a group, which is checked and solved as a whole.
class Island : public engine::Group {
public:
    using Group::Group;

    int id = 1;
    int order = 0;
    engine::Handle<Singer> character;
    double perchOffset = 0;
    engine::Handle<engine::Image> normalImage;
    engine::Handle<engine::Image> highlightImage;

    /// Whether a point lies within its pictures, widened by the margins.
    bool reaches(engine::Vec2 point, double xMargin, double yMargin) const {
        const engine::Bounds bounds = contentBounds();
        return point.x >= bounds.xMin - xMargin && point.x <= bounds.xMax + xMargin &&
               point.y >= bounds.yMin - yMargin && point.y <= bounds.yMax + yMargin;
    }
};

} // namespace quillo::pitchy
