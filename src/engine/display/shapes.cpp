/*
 * Draws shapes and lines as triangle meshes computed in pixels, with one builder of rounded boxes
 * behind them. A shape gives its box and corner radii, and gets a fill, then a stroke over it; a
 * line becomes one capsule for each pair of neighbouring points. Whatever is out of sight is
 * skipped before a mesh is begun. Only an upright box with square corners and no radii bypasses
 * the builder for its fill, as a plain quad.
 */
#include "engine/display/shapes.hpp"

#include "engine/display/painter.hpp"

namespace engine {
namespace {

/// Builds a rounded box out of concentric rings of vertices. The renderer does not smooth edges, so each
/// edge is a band one pixel wide that fades to nothing.
class RoundedBox {
public:
    RoundedBox(Painter& painter, const Transform& toPixels, const Bounds& box, Vec2 radii)
        : mesh_(painter.mesh(nullptr)),
          toPixels_(toPixels),
          box_(box),
          radii_(radii),
          pixel_{1 / toPixels.xAxis.length(), 1 / toPixels.yAxis.length()},
          steps_(stepsFor(std::max(radii.x, radii.y) * toPixels.largestScale())) {}

    void fill(Pixel color) {
        // The solid part ends half a pixel inside the edge and the fade ends half a pixel outside,
        // so the true edge lies midway. The outline is convex, which lets a fan from its first
        // vertex cover it.
        const int inner = ring(0, -0.5, color);
        for (int i = 2; i < ringSize(); ++i)
            mesh_.indices.insert(mesh_.indices.end(), {inner, inner + i - 1, inner + i});
        band(inner, ring(0, 0.5, {}));
    }

    void stroke(double wanted, Color paint) {
        // With two pixels to a unit, a pixel is 0.5 units: a stroke of 0.2 is drawn 0.5 wide, its
        // colour faded by 0.4.
        const double width =
            std::max({wanted, pixel_.x, pixel_.y}); // Thinner than a pixel, it pales instead.
        const Pixel color = Pixel::of(paint.faded(wanted / width));
        const int first = ring(-width / 2, -0.5, {});
        const int second = ring(-width / 2, 0.5, color);
        const int third = ring(width / 2, -0.5, color);
        band(first, second);
        band(second, third);
        band(third, ring(width / 2, 0.5, {}));
    }

private:
    // Enough segments to a corner that it strays under a tenth of a pixel from the true arc.
    static int stepsFor(double pixelRadius) {
        // A radius of 100 pixels gives 2 + 1.8 * 10 = 20 segments to a corner. No radius gives
        // none, so each corner is a single vertex.
        return pixelRadius > 0 ? static_cast<int>(std::min(2 + 1.8 * std::sqrt(pixelRadius), 64.0)) : 0;
    }

    int ringSize() const { return 4 * (steps_ + 1); }

    /// Adds the outline moved outwards by so many units and pixels, and returns its first index.
    int ring(double units, double pixels, Pixel color) {
        const int first = static_cast<int>(mesh_.vertices.size());
        const Vec2 grow = Vec2{units, units} + pixel_ * pixels;
        // Clamped at zero, so that an inset larger than a tiny box collapses the ring onto its
        // centre instead of turning it inside out.
        const Vec2 half{std::max(box_.width() / 2 + grow.x, 0.0), std::max(box_.height() / 2 + grow.y, 0.0)};
        const Vec2 radii =
            steps_ ? Vec2{std::max(radii_.x + grow.x, 0.0), std::max(radii_.y + grow.y, 0.0)} : Vec2{};

        constexpr Vec2 corners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        const Transform turn = Transform::of({}, 90.0 / std::max(steps_, 1));
        // Carries over from corner to corner: each turns it by 90 degrees in all, which is where
        // the next one starts.
        Vec2 outwards{1, 0};
        for (const Vec2 corner : corners) {
            const Vec2 centre =
                box_.centre() + Vec2{corner.x * (half.x - radii.x), corner.y * (half.y - radii.y)};
            for (int step = 0; step <= steps_; ++step) {
                if (step > 0)
                    outwards = turn(outwards);
                const Vec2 at = toPixels_(centre + Vec2{outwards.x * radii.x, outwards.y * radii.y});
                mesh_.vertices.push_back({static_cast<float>(at.x), static_cast<float>(at.y), color});
            }
        }
        return first;
    }

    void band(int inner, int outer) {
        // Joins vertices of equal index, which works because each ring has the same count and
        // order. Starting from the last vertex closes the loop.
        for (int i = 0, previous = ringSize() - 1; i < ringSize(); previous = i++)
            mesh_.indices.insert(mesh_.indices.end(), {inner + previous, outer + previous, outer + i,
                                                       inner + previous, outer + i, inner + i});
    }

    Painter::Mesh& mesh_;
    Transform toPixels_;
    Bounds box_;
    Vec2 radii_;
    Vec2 pixel_; ///< The size of a pixel, in the box's units.
    int steps_;
};

bool isInSight(const Painter& painter, const Transform& toPixels, const Bounds& box) {
    // The inverse is tested first: a transform flattened to nothing has none, and the builder
    // divides by the length of its axes. The extra pixel leaves room for the faded edge.
    return toPixels.inverse() && painter.sees(toPixels(box).grown(1));
}

} // namespace

void Shape::draw(Painter& painter, const Placement& placement) {
    const Transform& toPixels = placement.toPixels;
    if (!isInSight(painter, toPixels, localBounds()))
        return;
    const Bounds box = anchored(size);
    const Vec2 radii = cornerRadii();
    const Color color = placement.tint * fill;

    // Upright rectangles keep hard edges, so that two of them meet without a seam.
    if (color.a > 0 && radii == Vec2{} && toPixels.isUpright())
        painter.quad(nullptr, wholeTexture, box, {toPixels, color},
                     color.a >= 1 ? Blend::replace : Blend::over);
    else if (color.a > 0)
        RoundedBox(painter, toPixels, box, radii).fill(Pixel::of(color));

    if (stroke.width > 0)
        RoundedBox(painter, toPixels, box, radii).stroke(stroke.width, placement.tint * stroke.color);
}

Vec2 Rect::cornerRadii() const {
    // A box of 100 by 40 with a corner radius of 30 gets 20, half its shorter side; a negative
    // radius counts as zero.
    const double radius = std::max(0.0, std::min({cornerRadius, size.width / 2, size.height / 2}));
    return {radius, radius};
}

Bounds Line::localBounds() const {
    Bounds bounds;
    for (const Vec2 point : points)
        bounds.include(point);
    return bounds.grown(stroke.width / 2);
}

void Line::draw(Painter& painter, const Placement& placement) {
    const double radius = stroke.width / 2;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 run = points[i] - points[i - 1];
        // Two equal points have no direction, and dividing by their distance would fail; any
        // direction serves, as the capsule is then a round dot.
        const Vec2 along = run == Vec2{} ? Vec2{1, 0} : run / run.length();
        const Transform toPixels = placement.toPixels * Transform{along, {-along.y, along.x}, points[i - 1]};
        const Bounds capsule = Bounds{0, 0, run.length(), 0}.grown(radius);
        if (isInSight(painter, toPixels, capsule))
            RoundedBox(painter, toPixels, capsule, {radius, radius})
                .fill(Pixel::of(placement.tint * stroke.color));
    }
}

} // namespace engine
