#pragma once

#include "engine/core/color.hpp"
#include "engine/core/input.hpp"
#include "engine/core/scope.hpp"
#include "engine/display/handle.hpp"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Group;
class Painter;
class Picture;
class Stage;
struct Placement;

/// Sums up how a branch looks, so that a still group can tell whether its picture of it still holds.
class Look {
public:
    template <class... Values>
    void add(const Values&... values) {
        (mix(values), ...);
    }

    std::uint64_t value() const { return value_; }

private:
    template <class Value>
    void mix(const Value& value) {
        if constexpr (std::is_convertible_v<const Value&, std::string_view>) {
            const std::string_view text = value;
            mixBytes(text.data(), text.size());
            mix(text.size());
        } else {
            static_assert(std::is_trivially_copyable_v<Value>);
            mixBytes(&value, sizeof value);
        }
    }
    void mixBytes(const void* data, std::size_t size);

    std::uint64_t value_ = 14695981039346656037ULL;
};

/// An object of the display tree. It is made by `Group::add` and owned by its group; to keep one beyond
/// the present call, keep a `Handle`.
class Node : public Movable {
public:
    explicit Node(Stage& stage);
    ~Node() override = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    Vec2 anchor{0.5, 0.5}; ///< The point of its box that lies at its position. Plain groups have no box.
    Color tint;            ///< Multiplies its colours, and those of its children.
    bool isVisible = true;
    bool isHitTestable = false;    ///< Takes touches even while it is hidden or has alpha 0.
    bool overhearsTouches = false; ///< Also hears touches on it whose focus another object holds.

    /// A listener that returns true claims the touch, which then goes no further.
    Signal<const Touch&> touch;

    Stage& stage() const { return stage_; }
    Group* parent() const { return parent_; }

    /// Ends when the object is removed.
    Scope& scope() { return scope_; }

    /// Takes the object and all it holds off the display for good. Safe inside any callback: its handles
    /// and callbacks end at once, but its memory stays until the event loop is back in control.
    void remove();
    bool isRemoved() const { return removed_; }

    void toFront();
    void toBack();

    /// Whether neither it nor a group above it is hidden.
    bool isShown() const override;

    Transform localTransform() const { return Transform::of({x, y}, rotation, {xScale, yScale}); }
    Transform contentTransform() const;
    Vec2 localToContent(Vec2 point) const { return contentTransform()(point); }
    Vec2 contentToLocal(Vec2 point) const;

    /// What the object covers, in its own coordinates and on the screen.
    virtual Bounds localBounds() const = 0;
    Bounds contentBounds() const { return boundsThrough(contentTransform()); }

    /// Hands `visit` each picture that the object and all it holds show.
    virtual void visitPictures(const std::function<void(Picture&)>& visit) const { (void)visit; }
    /// The same, but for those that a still group paints into its own picture as it comes back, and lets
    /// go of again: they are read as it is painted, one group at a time.
    virtual void visitPicturesToWake(const std::function<void(Picture&)>& visit) const {
        visitPictures(visit);
    }

    /// Adds all that decides how it looks, with all it holds, to `look`. False for what can change by
    /// itself, such as a rig or a film: a still group that holds one is drawn afresh every time.
    virtual bool describeLook(Look& look) const {
        (void)look;
        return false;
    }

    /// Lets go of pictures of itself that can be drawn again, for a branch that stays out of sight.
    virtual void letGoOfCopies() const {}

    /// Whether, so placed, it paints every one of these pixels without letting anything through.
    virtual bool coversOpaquely(const Transform& toPixels, const Bounds& pixels) const {
        (void)toPixels;
        (void)pixels;
        return false;
    }

    /// Expires with the object's removal; for `Handle`.
    std::weak_ptr<const void> life() const;

protected:
    using Hits = std::vector<Handle<Node>>;

    /// What every object's look depends on: where it stands, and its colour.
    void describePlacement(Look& look) const {
        look.add(x, y, xScale, yScale, rotation, alpha, tint, isVisible, anchor);
    }

    /// The box of an object of this size, by its anchor.
    Bounds anchored(Size size) const {
        return Bounds::at({-anchor.x * size.width, -anchor.y * size.height}, size);
    }

    virtual void draw(Painter& painter, const Placement& placement) = 0;
    /// Notes with the painter the opaque pictures that it draws, so placed, in the order drawn.
    virtual void addCovers(Painter& painter, const Placement& placement) const {
        (void)painter;
        (void)placement;
    }
    virtual Bounds boundsThrough(const Transform& transform) const { return transform(localBounds()); }

    /// Appends what lies under a point, front first.
    virtual void collectHits(Vec2 point, const Transform& toContent, Hits& hits);

    /// A widget's own handling, which follows its listeners. True claims the event.
    virtual bool handleTouch(const Touch&) { return false; }
    virtual bool handleWheel(const Wheel&) { return false; }

    /// Asked of every group above the object that is about to get a touch. True takes the touch's focus.
    virtual bool capturesTouch(const Touch&) { return false; }

    /// The moment of removal, for what cannot wait until the memory is freed.
    virtual void onRemoved() {}

private:
    friend class Group;
    friend class Painter;
    friend class TouchRouter;

    void retire();

    Stage& stage_;
    Group* parent_ = nullptr;
    Scope scope_;
    bool removed_ = false;
    mutable std::shared_ptr<const void> life_; // Made for the first handle.
};

/// Rocks an object sideways about `home` for as long as it exists, `by` either way, one swing in `period`;
/// `phase` is the fraction of a swing it starts at. The loop closes without a jump.
void sway(Node& node, double home, double by, Duration period, double phase = 0);

} // namespace engine
