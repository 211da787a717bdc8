#include "engine/display/painter.hpp"

#include "engine/display/group.hpp"
#include "engine/display/picture.hpp"
#include "engine/display/screen.hpp"

#include <cmath>
#include <utility>

namespace engine {
namespace {

// An eighth is as far as the gutters between the regions of an atlas allow.
constexpr std::size_t smallestLevel = 3;

Bounds boundsOf(PixelSize size) {
    return {0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
}

/// Every pixel that the bounds reach into.
PixelRect pixelsTouched(const Bounds& bounds) {
    const int left = static_cast<int>(std::floor(bounds.xMin));
    const int top = static_cast<int>(std::floor(bounds.yMin));
    return {left, top, static_cast<int>(std::ceil(bounds.xMax)) - left,
            static_cast<int>(std::ceil(bounds.yMax)) - top};
}

enum class TileKind { empty, solid, blended };

/// The side of a square tile of a flattened picture, in pixels: small enough to skip the gaps between
/// what a backdrop holds, large enough to keep the triangles few.
constexpr int tileSide = 16;

TileKind kindOf(const Bitmap& bitmap, int left, int top) {
    bool empty = true;
    bool solid = true;
    for (int y = top; y < std::min(top + tileSide, bitmap.size.height); ++y)
        for (int x = left; x < std::min(left + tileSide, bitmap.size.width); ++x) {
            const Pixel pixel = bitmap.at(x, y);
            empty = empty && pixel == Pixel{};
            solid = solid && pixel.a == 255;
        }
    return empty ? TileKind::empty : solid ? TileKind::solid : TileKind::blended;
}

/// Splits the rows of tiles into runs of one kind. A picture read pixel for pixel needs no border: no pixel
/// drawn from one tile reads a texel of another.
void sortTiles(const Bitmap& bitmap, Flattened& flattened) {
    flattened.solidRuns.clear();
    flattened.blendedRuns.clear();
    const PixelSize size = bitmap.size;
    for (int top = 0; top < size.height; top += tileSide) {
        const int height = std::min(tileSide, size.height - top);
        std::optional<PixelRect> run;
        TileKind runKind = TileKind::empty;
        const auto end = [&] {
            if (run && runKind != TileKind::empty)
                (runKind == TileKind::solid ? flattened.solidRuns : flattened.blendedRuns).push_back(*run);
            run.reset();
        };
        for (int left = 0; left < size.width; left += tileSide) {
            const TileKind kind = kindOf(bitmap, left, top);
            if (!run || kind != runKind) {
                end();
                run = PixelRect{left, top, 0, height};
                runKind = kind;
            }
            run->width = std::min(left + tileSide, size.width) - run->x;
        }
        end();
    }
}

} // namespace

void Painter::draw(Node& node, const Placement& outer) {
    if (node.isVisible && node.alpha > 0)
        node.draw(*this,
                  outer * Placement{node.localTransform(), node.tint.faded(std::min(node.alpha, 1.0))});
}

bool Painter::drawFlattened(const Group& group, const Placement& placement, Flattened& flattened) {
    if (!surface_.windowCorner)
        return false;
    const Vec2 corner = *surface_.windowCorner;
    // The tint is laid on the picture as it is drawn, so that a fade of the group or of what holds it,
    // such as a screen's on its way out, draws the picture rather than wake the pictures it stands for.
    const Placement inWindow{Transform::of(corner) * placement.toPixels};
    const PixelSize window = renderer_.windowSize();
    Look look;
    look.add(inWindow.toPixels, window);
    if (!group.describeChildren(look))
        return false;

    if (look.value() != flattened.look || !flattened.texture) {
        if (std::exchange(flattened.latestLook, look.value()) != look.value()) {
            flattened.texture.reset(); // Moving: drawn as it stands, and let go of until it rests.
            return false;
        }
        const Bounds pixels =
            static_cast<const Node&>(group).boundsThrough(inWindow.toPixels).intersection(boundsOf(window));
        flattened.look = look.value();
        flattened.area = pixels.empty() ? PixelRect{} : pixelsTouched(pixels);
        if (flattened.area.width <= 0 || flattened.area.height <= 0) {
            flattened.texture.reset();
            return true;
        }
        const PixelSize size{flattened.area.width, flattened.area.height};
        if (!flattened.texture || flattened.texture->size() != size)
            flattened.texture = renderer_.makeExactTarget(size);
        const Vec2 areaCorner{static_cast<double>(flattened.area.x), static_cast<double>(flattened.area.y)};
        const Bounds areaPixels =
            Bounds::at(areaCorner, {static_cast<double>(size.width), static_cast<double>(size.height)});
        const Node& first = *group.children().front(); // The area is empty without children.
        flattened.isOpaque = first.coversOpaquely(inWindow.toPixels * first.localTransform(), areaPixels);
        const Placement inPicture{Transform::of(-areaCorner) * inWindow.toPixels};
        pass(flattened.texture.get(), colors::clear, [&] {
            for (const auto& child : group.children())
                draw(*child, inPicture);
            // Read once as it rests, so that each frame blends only where it holds what lets light through.
            if (!flattened.isOpaque)
                sortTiles(read({0, 0, size.width, size.height}), flattened);
        });
        flattened.isFresh = true;
    }
    if (!flattened.texture)
        return true;
    const PixelRect area = flattened.area;
    const Placement inWindowPixels{Transform::of(-corner), placement.tint};
    // A fading group lets what lies beneath show through every part.
    const Blend solid = placement.tint.a >= 1 ? Blend::replace : Blend::over;
    const auto drawPart = [&](const PixelRect& part, Blend blend) {
        const PixelSize size = flattened.texture->size();
        const Bounds source{static_cast<double>(part.x) / size.width,
                            static_cast<double>(part.y) / size.height,
                            static_cast<double>(part.x + part.width) / size.width,
                            static_cast<double>(part.y + part.height) / size.height};
        quad(flattened.texture.get(), source,
             Bounds::at({static_cast<double>(area.x + part.x), static_cast<double>(area.y + part.y)},
                        {static_cast<double>(part.width), static_cast<double>(part.height)}),
             inWindowPixels, blend);
    };
    if (flattened.isOpaque) {
        drawPart({0, 0, area.width, area.height}, solid);
        return true;
    }
    for (const PixelRect& run : flattened.solidRuns)
        drawPart(run, solid);
    for (const PixelRect& run : flattened.blendedRuns)
        drawPart(run, Blend::over);
    return true;
}

const Texture& Painter::textureOf(Picture& picture, double scale) {
    picture.wake(renderer_);
    auto& levels = picture.levels_;
    std::size_t level = 0;
    // Filtering reads only two texels across, so from half size down it would skip some, and shimmer.
    double pixelsPerTexel = scale * picture.size().width / levels[0]->size().width;
    for (; pixelsPerTexel < 0.5 && level < smallestLevel; pixelsPerTexel *= 2) {
        if (++level < levels.size())
            continue;
        const Texture& larger = *levels.back();
        auto half = renderer_.makeTarget({(larger.size().width + 1) / 2, (larger.size().height + 1) / 2});
        pass(half.get(), {},
             [&] { quad(&larger, wholeTexture, boundsOf(half->size()), {}, Blend::replace); });
        levels.push_back(std::move(half));
    }
    return *levels[level];
}

void Painter::quad(const Texture* texture, const Bounds& source, const Bounds& box,
                   const Placement& placement, Blend blend) {
    if (!sees(placement.toPixels(box)))
        return;
    const Pixel tint = Pixel::of(placement.tint);
    const auto corner = [&](double x, double y, double u, double v) {
        const Vec2 at = placement.toPixels(Vec2{x, y});
        return Vertex{static_cast<float>(at.x), static_cast<float>(at.y), tint, static_cast<float>(u),
                      static_cast<float>(v)};
    };
    auto& [vertices, indices] = mesh(texture, blend);
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {corner(box.xMin, box.yMin, source.xMin, source.yMin),
                                     corner(box.xMax, box.yMin, source.xMax, source.yMin),
                                     corner(box.xMax, box.yMax, source.xMax, source.yMax),
                                     corner(box.xMin, box.yMax, source.xMin, source.yMax)});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

Painter::Mesh& Painter::mesh(const Texture* texture, Blend blend) {
    if (texture != texture_ || blend != blend_)
        flush();
    texture_ = texture;
    blend_ = blend;
    return mesh_;
}

Bitmap Painter::read(PixelRect area) {
    flush();
    return renderer_.read(area);
}

Painter::Surface Painter::begin(Texture* target, std::optional<Color> clearTo,
                                std::optional<Vec2> windowCorner) {
    const Surface outer =
        enter({target, boundsOf(target ? target->size() : renderer_.windowSize()), false, windowCorner});
    if (clearTo)
        renderer_.clear(Pixel::of(*clearTo));
    return outer;
}

Painter::Surface Painter::enter(const Surface& surface) {
    flush();
    if (surface.target != surface_.target)
        renderer_.setTarget(surface.target);
    renderer_.setClip(surface.isClipped ? std::optional(pixelsWithin(surface.clip)) : std::nullopt);
    return std::exchange(surface_, surface);
}

void Painter::flush() {
    if (!mesh_.indices.empty()) {
        renderer_.draw(texture_, mesh_.vertices, mesh_.indices, blend_);
        ++counts_.batches;
        counts_.triangles += mesh_.indices.size() / 3;
    }
    mesh_.vertices.clear();
    mesh_.indices.clear();
}

} // namespace engine
