#include "engine/display/painter.hpp"

#include "engine/display/group.hpp"
#include "engine/display/picture.hpp"
#include "engine/display/screen.hpp"
#include "engine/display/tiles.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <stdexcept>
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

/// Of a tile of a flattened picture, in blocks: small enough to skip the gaps between what a backdrop holds,
/// large enough to keep the triangles few. Read pixel for pixel, no pixel drawn from a tile reads beyond it.
constexpr int flattenedTile = 2;

Bounds fractionOf(const PixelRect& part, PixelSize whole) {
    return {static_cast<double>(part.x) / whole.width, static_cast<double>(part.y) / whole.height,
            static_cast<double>(part.x + part.width) / whole.width,
            static_cast<double>(part.y + part.height) / whole.height};
}

/// The part of `box` that shows that part of its texture.
Bounds boxPart(const Bounds& box, const Bounds& fraction) {
    return {box.xMin + fraction.xMin * box.width(), box.yMin + fraction.yMin * box.height(),
            box.xMin + fraction.xMax * box.width(), box.yMin + fraction.yMax * box.height()};
}

} // namespace

void Painter::draw(Node& node, const Placement& outer) {
    if (node.isVisible && node.alpha > 0)
        node.draw(*this,
                  outer * Placement{node.localTransform(), node.tint.faded(std::min(node.alpha, 1.0))});
}

void Painter::drawTree(Node& root, const Placement& placement) {
    if (leavesOutWhatIsHidden)
        findCovers(root, placement);
    try {
        draw(root, placement);
    } catch (...) {
        forgetCovers();
        throw;
    }
    forgetCovers(); // They name objects that may be gone by the next drawing.
}

void Painter::findCovers(const Node& root, const Placement& placement) {
    forgetCovers();
    if (root.isVisible && root.alpha > 0)
        root.addCovers(
            *this, placement * Placement{root.localTransform(), root.tint.faded(std::min(root.alpha, 1.0))});
}

void Painter::forgetCovers() {
    covers_.clear();
    coverOf_.clear();
}

void Painter::addCover(const Node& node, const Bounds& pixels) {
    // Only the pixels that it lies wholly over, which it paints whatever the rule for edges.
    const int left = static_cast<int>(std::ceil(pixels.xMin));
    const int top = static_cast<int>(std::ceil(pixels.yMin));
    const PixelRect inner{left, top, static_cast<int>(std::floor(pixels.xMax)) - left,
                          static_cast<int>(std::floor(pixels.yMax)) - top};
    coverOf_[&node] = covers_.size();
    covers_.push_back(inner.width > 0 && inner.height > 0 ? inner : PixelRect{});
}

std::optional<PixelRect> Painter::uncovered(const Node& node, const Bounds& pixels) const {
    const auto found = coverOf_.find(&node);
    if (found == coverOf_.end())
        return std::nullopt;
    const PixelRect whole = pixelsTouched(pixels.intersection(surface_.clip));
    if (whole.width <= 0 || whole.height <= 0)
        return std::nullopt;
    std::vector<PixelRect> later; // Only those over it.
    for (const PixelRect& cover : std::span(covers_).subspan(found->second + 1))
        if (cover.x < whole.x + whole.width && whole.x < cover.x + cover.width &&
            cover.y < whole.y + whole.height && whole.y < cover.y + cover.height)
            later.push_back(cover);
    if (later.empty())
        return std::nullopt;
    PixelRect part = whole;

    // Whether the covers that each reach across the whole band, one way, together hide all of it the other.
    const auto hidden = [&](const PixelRect& band, bool across) {
        std::vector<std::pair<int, int>> spans;
        for (const PixelRect& cover : later) {
            const bool reaches = across ? cover.y <= band.y && cover.y + cover.height >= band.y + band.height
                                        : cover.x <= band.x && cover.x + cover.width >= band.x + band.width;
            if (reaches)
                spans.push_back(across ? std::pair{cover.x, cover.x + cover.width}
                                       : std::pair{cover.y, cover.y + cover.height});
        }
        std::sort(spans.begin(), spans.end());
        int reached = across ? band.x : band.y;
        const int end = across ? band.x + band.width : band.y + band.height;
        for (const auto& [from, to] : spans)
            if (from <= reached)
                reached = std::max(reached, to);
        return reached >= end;
    };
    // Trims hidden bands off each side in turn, until none is left to trim.
    for (bool trimmed = true; trimmed && part.width > 0 && part.height > 0;) {
        trimmed = false;
        for (const bool rows : {true, false}) {
            int& start = rows ? part.y : part.x;
            int& length = rows ? part.height : part.width;
            std::vector<int> edges; // Where a cover begins or ends within the part.
            for (const PixelRect& cover : later)
                for (const int edge : rows ? std::array{cover.y, cover.y + cover.height}
                                           : std::array{cover.x, cover.x + cover.width})
                    if (edge > start && edge < start + length)
                        edges.push_back(edge);
            edges.push_back(start);
            edges.push_back(start + length);
            std::sort(edges.begin(), edges.end());
            const auto band = [&](int from, int to) {
                return rows ? PixelRect{part.x, from, part.width, to - from}
                            : PixelRect{from, part.y, to - from, part.height};
            };
            for (const int edge : edges) // The far end, from the widest band in.
                if (edge < start + length && hidden(band(edge, start + length), rows)) {
                    length = edge - start;
                    trimmed = true;
                    break;
                }
            for (auto edge = edges.rbegin(); edge != edges.rend() && length > 0; ++edge) // The near end.
                if (*edge > start && *edge <= start + length && hidden(band(start, *edge), rows)) {
                    length -= *edge - start;
                    start = *edge;
                    trimmed = true;
                    break;
                }
        }
    }
    if (part.width <= 0 || part.height <= 0)
        return PixelRect{};
    return part == whole ? std::nullopt : std::optional(part);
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
        const bool known = flattened.isKnown && flattened.look == look.value();
        flattened.isKnown = false;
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
            if (!flattened.isOpaque && !known)
                flattened.runs = BlockMap(read({0, 0, size.width, size.height})).runs(flattenedTile, 0);
        });
        flattened.isFresh = true;
        flattened.isKnown = true;
    }
    if (!flattened.texture)
        return true;
    const PixelRect area = flattened.area;
    const Placement inWindowPixels{Transform::of(-corner), placement.tint};
    const bool hides = placement.tint.a >= 1; // A fading group lets what lies beneath show through it all.
    const Bounds box = Bounds::at({static_cast<double>(area.x), static_cast<double>(area.y)},
                                  {static_cast<double>(area.width), static_cast<double>(area.height)});
    if (flattened.isOpaque)
        quad(flattened.texture.get(), wholeTexture, box, inWindowPixels,
             hides ? Blend::replace : Blend::over);
    else
        tiles(*flattened.texture, flattened.runs, box, inWindowPixels, hides);
    return true;
}

void Painter::tiles(const Texture& texture, const TileRuns& runs, const Bounds& box,
                    const Placement& placement, bool hides) {
    for (const auto& [list, blend] : {std::pair{&runs.solid, hides ? Blend::replace : Blend::over},
                                      std::pair{&runs.blended, Blend::over}})
        for (const PixelRect& run : *list) {
            const Bounds source = fractionOf(run, texture.size());
            quad(&texture, source, boxPart(box, source), placement, blend);
        }
}

bool Painter::paysForItsTiles(const TileRuns& runs, PixelSize whole, double windowPixels) const {
    const auto share = [&](const std::vector<PixelRect>& list) {
        double pixels = 0;
        for (const PixelRect& run : list)
            pixels += static_cast<double>(run.width) * run.height;
        return pixels / (static_cast<double>(whole.width) * whole.height);
    };
    const double solid = share(runs.solid);
    // What is empty is not drawn, and what is opaque is copied at about half the cost of blending it.
    const double saved = (1 - solid - share(runs.blended) + solid / 2) * windowPixels;
    return saved >= static_cast<double>(runs.solid.size() + runs.blended.size()) * pixelsAPartCosts;
}

void Painter::picture(Picture& picture, double scale, const Bounds& box, const Placement& placement) {
    const std::size_t level = levelOf(picture, scale);
    const Texture& texture = *picture.levels_[level];
    const bool hides = placement.tint.a >= 1;
    const Transform& toPixels = placement.toPixels;
    if (picture.blocks_.isEmpty() || toPixels.xAxis.y != 0 || toPixels.yAxis.x != 0) {
        quad(&texture, wholeTexture, box, placement,
             picture.isOpaque() && hides ? Blend::replace : Blend::over);
        return;
    }
    if (picture.runs_.size() <= level)
        picture.runs_.resize(level + 1);
    auto& runs = picture.runs_[level];
    // Tiles of 16 texels of the copy drawn from; the border covers what filtering reads beside a tile, in
    // it and in each copy that it was reduced from.
    if (!runs)
        runs = picture.blocks_.runs(2 << level, level < 2 ? 1 : 2);

    const Bounds all = toPixels(box);
    if (!paysForItsTiles(*runs, picture.blocks_.pixels(), all.width() * all.height())) {
        quad(&texture, wholeTexture, box, placement,
             picture.isOpaque() && hides ? Blend::replace : Blend::over);
        return;
    }
    // Each part is a quad of its own over the pixels whose centres lie in the part's tiles, but for the
    // picture's own edges, where the whole quad's edges decide. It reads the texture where the whole quad
    // would, but for the rounding of its corners, and all the parts go to the device in one draw for each way
    // that they blend.
    const Vec2 from = toPixels(Vec2{box.xMin, box.yMin});
    const Vec2 to = toPixels(Vec2{box.xMax, box.yMax});
    const auto drawPart = [&](const PixelRect& run, Blend blend) {
        const PixelRect pixels =
            pixelsWithin(toPixels(boxPart(box, fractionOf(run, picture.blocks_.pixels()))));
        // As fractions of the whole quad, which may be flipped.
        const auto along = [](int start, int end, double first, double last) {
            const auto at = [&](int pixel) {
                return (std::clamp<double>(pixel, std::min(first, last), std::max(first, last)) - first) /
                       (last - first);
            };
            return std::pair{std::min(at(start), at(end)), std::max(at(start), at(end))};
        };
        const auto [left, right] = along(pixels.x, pixels.x + pixels.width, from.x, to.x);
        const auto [top, bottom] = along(pixels.y, pixels.y + pixels.height, from.y, to.y);
        if (left < right && top < bottom) {
            const Bounds source{left, top, right, bottom};
            quad(&texture, source, boxPart(box, source), placement, blend);
        }
    };
    for (const PixelRect& run : runs->solid)
        drawPart(run, hides ? Blend::replace : Blend::over);
    for (const PixelRect& run : runs->blended)
        drawPart(run, Blend::over);
}

const Texture& Painter::textureOf(Picture& picture, double scale) {
    return *picture.levels_[levelOf(picture, scale)];
}

std::size_t Painter::levelOf(Picture& picture, double scale) {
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
    return level;
}

void Painter::quad(const Texture* texture, const Bounds& source, const Bounds& box,
                   const Placement& placement, Blend blend) {
    const Pixel tint = Pixel::of(placement.tint);
    // Blended over, a clear tint leaves every pixel as it was: such as a hit region's invisible picture.
    if ((blend == Blend::over && tint == Pixel{}) || !sees(placement.toPixels(box)))
        return;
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
    if (recordsTheWindow())
        shapeStarts_.emplace_back(mesh_.vertices.size(), mesh_.indices.size());
    return mesh_;
}

Bitmap Painter::read(PixelRect area) {
    if (recordsTheWindow())
        throw std::logic_error("The window's frame is read only once it has been drawn");
    flush();
    return renderer_.read(area);
}

Painter::Surface Painter::begin(Texture* target, std::optional<Color> clearTo,
                                std::optional<Vec2> windowCorner) {
    if (target)
        ++counts_.passes;
    const Surface outer =
        enter({target, boundsOf(target ? target->size() : renderer_.windowSize()), false, windowCorner});
    if (clearTo && recordsTheWindow())
        record_->clearWindow(Pixel::of(*clearTo));
    else if (clearTo)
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
        if (recordsTheWindow())
            record_->add(texture_, blend_,
                         surface_.isClipped ? std::optional(pixelsWithin(surface_.clip)) : std::nullopt,
                         mesh_.vertices, mesh_.indices, shapeStarts_);
        else
            renderer_.draw(texture_, mesh_.vertices, mesh_.indices, blend_);
        ++counts_.batches;
        counts_.triangles += mesh_.indices.size() / 3;
    }
    mesh_.vertices.clear();
    mesh_.indices.clear();
    shapeStarts_.clear();
}

} // namespace engine
