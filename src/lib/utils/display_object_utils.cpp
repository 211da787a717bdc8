/*
 * Orders a group's children by a caller's front test, and tells whether a touch lies on an object.
 */
#include "lib/utils/display_object_utils.hpp"

namespace quillo {

void sortGroup(engine::Group& group, const InFront& inFront) {
    std::vector<engine::Node*> frontFirst;
    for (const auto& child : group.children())
        frontFirst.push_back(child.get());
    std::stable_sort(frontFirst.begin(), frontFirst.end(), [&](auto* a, auto* b) { return inFront(*a, *b); });
    // Each child goes behind the ones before it, so the last in the list ends at the very back.
    for (engine::Node* child : frontFirst)
        child->toBack();
}

bool hitTestEvent(const engine::Node& object, const engine::Touch& touch) {
    const engine::Bounds bounds = object.contentBounds();
    const auto [x, y] = touch.position;
    return x > bounds.xMin && x < bounds.xMax && y > bounds.yMin && y < bounds.yMax;
}

} // namespace quillo
