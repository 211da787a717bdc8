#pragma once

#include "engine/display/node.hpp"
#include "engine/display/tiles.hpp"
#include "engine/ports/renderer.hpp"

#include <span>
#include <string_view>

namespace engine {

/// A still group's picture of itself, in the window's pixels.
struct Flattened {
    std::unique_ptr<Texture> texture;
    PixelRect area;               ///< Of the window, that the texture covers.
    std::uint64_t look = 0;       ///< Of what the texture shows.
    std::uint64_t latestLook = 0; ///< As last drawn: a group is at rest when it is drawn alike twice.
    bool isOpaque = false;        ///< Its first child covers it, and hides what lies beneath.
    TileRuns runs;                ///< Otherwise, of the texture.
    bool isFresh = false;         ///< Painted anew in the frame just drawn.
    /// Its area, opacity and runs are those of `look`: kept when the texture goes at rest, so that it is
    /// painted again at once as it comes back, without being read.
    bool isKnown = false;
};

/// Owns its children and draws them in order, the first at the back. It is touched when one of them is,
/// and hears the touch after them. Its bounds are those of its visible children.
class Group : public Node {
public:
    using Node::Node;
    ~Group() override;

    /// Marks a group whose children seldom change, such as a backdrop: it is drawn into a picture of the
    /// window's pixels once it has come to rest, and from then on as that picture, until it moves, one of
    /// its children changes, or the window is resized; a fade of it, or of what holds it, fades the picture.
    /// Meanwhile the pictures that only it shows rest.
    bool isStill = false;

    /// Makes a child in front of the others. Its constructor gets the stage, then these arguments.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto child = std::make_unique<T>(stage(), std::forward<Args>(args)...);
        T& made = *child;
        adopt(std::move(child), children_.size());
        return made;
    }

    /// Moves an object here from its group: in front of the others, or to the position given.
    void insert(Node& node, std::optional<std::size_t> position = {});

    /// Removes every child.
    void clear();

    /// Any change to the group invalidates this.
    std::span<const std::unique_ptr<Node>> children() const { return children_; }

    /// The first object of this name and type at any depth, or null.
    template <class T = Node>
    T* find(std::string_view wanted) const {
        for (const auto& child : children_) {
            if (auto* match = child->name == wanted ? dynamic_cast<T*>(child.get()) : nullptr)
                return match;
            if (const auto* group = dynamic_cast<const Group*>(child.get()))
                if (T* match = group->find<T>(wanted))
                    return match;
        }
        return nullptr;
    }

    Bounds localBounds() const override { return boundsThrough({}); }
    void visitPictures(const std::function<void(Picture&)>& visit) const override;
    void visitPicturesToWake(const std::function<void(Picture&)>& visit) const override;
    bool describeLook(Look& look) const override;
    void letGoOfCopies() const override;

    /// Adds the look of each child.
    bool describeChildren(Look& look) const;

protected:
    void draw(Painter& painter, const Placement& placement) override;
    void addCovers(Painter& painter, const Placement& placement) const override;
    Bounds boundsThrough(const Transform& transform) const override;
    void collectHits(Vec2 point, const Transform& toContent, Hits& hits) override;

private:
    friend class Node;

    void adopt(std::unique_ptr<Node> child, std::size_t position);
    std::unique_ptr<Node> release(Node& child);

    std::vector<std::unique_ptr<Node>> children_;
    mutable std::unique_ptr<Flattened> flattened_; // A cache, let go of at rest.
};

/// A group that shows and takes touches only within its box. Turned, it clips to the box's upright bounds.
class Container : public Group {
public:
    Container(Stage& stage, Size size) : Group(stage), size(size) {}

    Size size;

    bool describeLook(Look& look) const override;

protected:
    void draw(Painter& painter, const Placement& placement) override;
    /// What it holds is seen only within its box.
    void addCovers(Painter&, const Placement&) const override {}
    Bounds boundsThrough(const Transform& transform) const override { return transform(anchored(size)); }
    void collectHits(Vec2 point, const Transform& toContent, Hits& hits) override;
};

} // namespace engine
