/*
 * Holds child nodes and passes drawing, touches, bounds and looks down to them, composing each
 * child's transform on the way. Ownership changes hands through `adopt` and `release`, which keep
 * the child list and the parent pointers in step. A still group tries its flattened picture first
 * and falls back to its children; a container also confines drawing and touches to its box.
 */
#include "engine/display/group.hpp"

#include "engine/display/painter.hpp"
#include "engine/display/stage.hpp"

#include <algorithm>
#include <utility>

namespace engine {

// Does nothing for a node that is removed or has no parent.
void Group::insert(Node& node, std::optional<std::size_t> position) {
    if (node.isRemoved() || !node.parent_)
        return;
    // Checked before the release, so that a throw leaves the tree as it was.
    for (const Node* above = this; above; above = above->parent_)
        if (above == &node)
            throw std::logic_error("A group cannot be put inside itself");
    auto child = node.parent_->release(node);
    // The position counts after the release: moving A to 1 within A, B, C gives B, A, C.
    adopt(std::move(child), position.value_or(children_.size()));
}

void Group::clear() {
    // Both conditions are read anew each round, as a removal may change the list or the group
    // itself.
    while (!isRemoved() && !children_.empty())
        children_.back()->remove();
}

// A position past the end means the front. A child that joins a removed group is retired at once,
// so it doesn't outlive the group's removal.
void Group::adopt(std::unique_ptr<Node> child, std::size_t position) {
    Node& node = *child;
    node.parent_ = this;
    children_.insert(children_.begin() + std::min(position, children_.size()), std::move(child));
    if (isRemoved())
        node.retire();
}

// The child must be in this group, for the search result is used unchecked. The caller becomes the
// owner; dropping the result destroys the node.
std::unique_ptr<Node> Group::release(Node& child) {
    const auto place = std::find_if(children_.rbegin(), children_.rend(),
                                    [&](const auto& owned) { return owned.get() == &child; });
    auto owned = std::move(*place);
    // The base of a reverse iterator lies one past its element, hence the step back.
    children_.erase(std::prev(place.base()));
    owned->parent_ = nullptr;
    return owned;
}

Group::~Group() = default;

void Group::draw(Painter& painter, const Placement& placement) {
    if (isStill) {
        if (!flattened_)
            flattened_ = std::make_unique<Flattened>();
        // When this returns false, the children are drawn one by one below.
        if (painter.drawFlattened(*this, placement, *flattened_)) {
            // Its own picture holds all they show, and they come back from their files for a change.
            if (std::exchange(flattened_->isFresh, false))
                stage().pictures().restAlone(*this);
            return;
        }
    }
    for (const auto& child : children_)
        painter.draw(*child, placement);
}

void Group::addCovers(Painter& painter, const Placement& placement) const {
    if (isStill) // Drawn from its own picture once it rests.
        return;
    for (const auto& child : children_)
        if (child->isVisible && child->alpha > 0)
            child->addCovers(painter, placement * Placement{child->localTransform(),
                                                            child->tint.faded(std::min(child->alpha, 1.0))});
}

bool Group::describeLook(Look& look) const {
    describePlacement(look);
    return describeChildren(look);
}

// Stops at the first child that returns false, so the look is then incomplete and must not be
// compared.
bool Group::describeChildren(Look& look) const {
    look.add(children_.size());
    return std::all_of(children_.begin(), children_.end(),
                       [&look](const auto& child) { return child->describeLook(look); });
}

void Group::letGoOfCopies() const {
    // Only the texture goes; the record stays, so `isKnown` and what it vouches for survive.
    if (flattened_)
        flattened_->texture.reset();
    for (const auto& child : children_)
        child->letGoOfCopies();
}

void Group::visitPictures(const std::function<void(Picture&)>& visit) const {
    for (const auto& child : children_)
        child->visitPictures(visit);
}

void Group::visitPicturesToWake(const std::function<void(Picture&)>& visit) const {
    // The group can be painted from its own picture, so the children's need not be woken.
    if (isStill && flattened_ && flattened_->isKnown)
        return;
    for (const auto& child : children_)
        child->visitPicturesToWake(visit);
}

// Each child gets the whole transform, which fits turned children more closely than turning the
// group's upright box would.
Bounds Group::boundsThrough(const Transform& transform) const {
    Bounds bounds;
    for (const auto& child : children_)
        if (child->isVisible)
            bounds.include(child->boundsThrough(transform * child->localTransform()));
    return bounds;
}

// Goes from front to back and adds the group after its children, and only if one of them was hit.
// A hit-testable node is asked even when it is invisible.
void Group::collectHits(Vec2 point, const Transform& toContent, Hits& hits) {
    const std::size_t before = hits.size();
    for (std::size_t i = children_.size(); i-- > 0;)
        if (Node& node = *children_[i]; (node.isVisible && node.alpha > 0) || node.isHitTestable)
            node.collectHits(point, toContent * node.localTransform(), hits);
    if (hits.size() > before)
        hits.emplace_back(*this);
}

bool Container::describeLook(Look& look) const {
    // The size clips what is seen, so a change of it alone must change the look.
    look.add(size);
    return Group::describeLook(look);
}

void Container::draw(Painter& painter, const Placement& placement) {
    painter.clipped(boundsThrough(placement.toPixels), [&] { Group::draw(painter, placement); });
}

void Container::collectHits(Vec2 point, const Transform& toContent, Hits& hits) {
    if (boundsThrough(toContent).contains(point))
        Group::collectHits(point, toContent, hits);
}

} // namespace engine
