/*
 * Declares the shapes that can be put in the display tree. The box shapes share their drawing and
 * differ only in the corner radii they report, while a line draws itself from its points and has
 * no fill.
 */
#pragma once

#include "engine/display/node.hpp"

namespace engine {

struct Stroke {
    double width = 0;
    Color color;
};

/// A filled box with rounded corners, smooth at every scale. Its stroke is centred on its edge.
class Shape : public Node {
public:
    Size size;
    Color fill;
    Stroke stroke;

    // The stroke straddles the edge, so half its width lies outside the size.
    Bounds localBounds() const override { return anchored(size).grown(stroke.width / 2); }
    // Has to name whatever drawing reads, so a new field that changes the picture belongs here
    // too.
    bool describeLook(Look& look) const override {
        describePlacement(look);
        look.add(size, fill, stroke, cornerRadii());
        return true;
    }

protected:
    Shape(Stage& stage, Size size, Color fill) : Node(stage), size(size), fill(fill) {}

private:
    // In the shape's own units, and at most half the size each way, or the corner arcs would
    // overlap.
    virtual Vec2 cornerRadii() const = 0;
    void draw(Painter& painter, const Placement& placement) override;
};

class Rect : public Shape {
public:
    Rect(Stage& stage, Size size, Color fill = {}, double cornerRadius = 0)
        : Shape(stage, size, fill), cornerRadius(cornerRadius) {}

    double cornerRadius;

private:
    Vec2 cornerRadii() const override;
};

class Ellipse : public Shape {
public:
    Ellipse(Stage& stage, Size size, Color fill = {}) : Shape(stage, size, fill) {}

private:
    // Radii of half the size leave no straight sides between the corners.
    Vec2 cornerRadii() const override { return {size.width / 2, size.height / 2}; }
};

class Circle : public Ellipse {
public:
    Circle(Stage& stage, double radius, Color fill = {}) : Ellipse(stage, {2 * radius, 2 * radius}, fill) {}
};

/// A thick line through points, with round ends and joints. Translucent, it is denser at the joints.
class Line : public Node {
public:
    Line(Stage& stage, Vec2 from, Vec2 to, Stroke stroke) : Node(stage), points{from, to}, stroke(stroke) {}

    std::vector<Vec2> points;
    Stroke stroke;

    Bounds localBounds() const override;
    bool describeLook(Look& look) const override {
        describePlacement(look);
        look.add(points.size(), stroke);
        for (const Vec2 point : points)
            look.add(point);
        return true;
    }

private:
    void draw(Painter& painter, const Placement& placement) override;
};

} // namespace engine
