/*
 * Takes objects off the display tree, restacks them, and converts points between their own
 * coordinates and the content's. Removal detaches a branch, hands it to the stage, then retires
 * each object in it.
 */
#include "engine/display/node.hpp"

#include "engine/display/stage.hpp"

#include <cmath>
#include <numbers>

namespace engine {

void Look::mixBytes(const void* data, std::size_t size) {
    // FNV-1a: fast, and all that is asked is that a change shows.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
        value_ = (value_ ^ bytes[i]) * 1099511628211ULL;
}

Node::Node(Stage& stage) : stage_(stage), scope_(stage.scheduler()) {}

void Node::remove() {
    if (!parent_ || removed_)
        return;
    // The stage holds the object from here, so retire() still has its members to work on.
    stage_.discard(parent_->release(*this));
    retire();
}

void Node::retire() {
    removed_ = true;
    // Children retire first, so a group's onRemoved() runs after those of all it holds.
    if (auto* group = dynamic_cast<Group*>(this))
        for (const auto& child : group->children_)
            child->retire();
    life_.reset();
    scope_.cancelAll();
    touch.cancelAll();
    cancelTransitions();
    onRemoved();
}

void Node::toFront() {
    if (parent_)
        parent_->insert(*this);
}

void Node::toBack() {
    if (parent_)
        parent_->insert(*this, 0);
}

bool Node::isShown() const {
    return isVisible && !removed_ && (!parent_ || parent_->isShown());
}

Transform Node::contentTransform() const {
    return parent_ ? parent_->contentTransform() * localTransform() : localTransform();
}

Vec2 Node::contentToLocal(Vec2 point) const {
    // Without an inverse, as at a scale of zero, the answer is the origin.
    const auto toLocal = contentTransform().inverse();
    return toLocal ? (*toLocal)(point) : Vec2{};
}

std::weak_ptr<const void> Node::life() const {
    // Once removed, no new token is made: the pointer returned has already expired.
    if (!life_ && !removed_)
        life_ = std::make_shared<char>();
    return life_;
}

void Node::collectHits(Vec2 point, const Transform& toContent, Hits& hits) {
    if (boundsThrough(toContent).contains(point))
        hits.emplace_back(*this);
}

void sway(Node& node, double home, double by, Duration period, double phase) {
    node.cancelTransitions();
    const auto place = [&node, home, by, phase](double progress) {
        // With `by` 10 and `phase` 0.25, x starts at home + 10 and passes home at progress 0.25.
        node.x = home + by * std::sin(2 * std::numbers::pi * (progress + phase));
    };
    place(0);
    node.scope().animate(node, {.time = period, .iterations = forever, .onStep = place});
}

} // namespace engine
