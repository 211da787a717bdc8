#pragma once

#include "engine/core/geometry.hpp"
#include "engine/display/kept_frame.hpp"
#include "engine/ports/renderer.hpp"

#include <unordered_map>

namespace engine {

struct Flattened;
class Group;
class Node;
class Picture;
struct TileRuns;

/// Where and how an object is drawn, after all the groups above it have had their say.
struct Placement {
    Transform toPixels;
    Color tint; ///< With the alpha in it.

    Placement operator*(const Placement& inner) const {
        return {toPixels * inner.toPixels, tint * inner.tint};
    }
};

/// The whole of a texture, as the source of a quad.
inline constexpr Bounds wholeTexture{0, 0, 1, 1};

/// Turns display objects into triangles, skips those out of sight, and hands the renderer one batch for
/// each run that shares a texture.
class Painter {
public:
    /// Counted since the painter was made.
    struct Counts {
        std::size_t batches = 0;
        std::size_t triangles = 0;
        std::size_t passes = 0; ///< Into textures.
    };

    /// The batch being filled; indices count from the start of `vertices`.
    struct Mesh {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    explicit Painter(Renderer& renderer) : renderer_(renderer) {}

    /// Runs `paint` with everything going to a target (null for the window), cleared first when a colour
    /// is given. Passes may nest. A pass that paints a part of the window's picture elsewhere, such as a
    /// capture, gives the window's pixel at its corner.
    template <class Paint>
    void pass(Texture* target, std::optional<Color> clearTo, const Paint& paint,
              std::optional<Vec2> windowCorner = {}) {
        within(begin(target, clearTo, target ? windowCorner : Vec2{}), paint);
    }

    /// Runs `paint` with what it paints into the window kept in `record` rather than drawn, so that the frame
    /// can be drawn only where it changed. Meanwhile the window cannot be read.
    template <class Paint>
    void record(FrameRecord& record, const Paint& paint) {
        flush();
        record.clear();
        record_ = &record;
        try {
            paint();
        } catch (...) {
            flush();
            record_ = nullptr;
            throw;
        }
        flush();
        record_ = nullptr;
    }

    /// Runs `paint` clipped to these pixel bounds, or not at all when they are out of sight.
    template <class Paint>
    void clipped(const Bounds& pixels, const Paint& paint) {
        if (sees(pixels))
            within(enter({surface_.target, surface_.clip.intersection(pixels), true, surface_.windowCorner}),
                   paint);
    }

    void draw(Node& node, const Placement& outer);

    /// Draws a whole tree, leaving out what opaque pictures drawn later hide.
    void drawTree(Node& root, const Placement& placement);
    /// Notes where opaque pictures hide what is drawn before them, for the tree's next drawing.
    void findCovers(const Node& root, const Placement& placement);
    void forgetCovers();
    /// For an opaque picture to note itself, placed over these pixels.
    void addCover(const Node& node, const Bounds& pixels);
    /// Of the pixels that an opaque picture noted as a cover is drawn over, the part that no cover drawn
    /// after it hides, empty when all of it is hidden; nothing where none of it is hidden.
    std::optional<PixelRect> uncovered(const Node& node, const Bounds& pixels) const;

    /// Draws a still group from its picture, painting that first where the group has come to rest since.
    /// False, drawing nothing, while it moves or where it holds what changes by itself.
    bool drawFlattened(const Group& group, const Placement& placement, Flattened& flattened);

    bool sees(const Bounds& pixels) const { return surface_.clip.intersects(pixels); }
    /// True while the painting goes to the window itself.
    bool drawsTheWindow() const { return !surface_.target; }

    /// The copy of a picture that suits drawing it at this many pixels to one unit of its size.
    const Texture& textureOf(Picture& picture, double scale);

    /// Draws a whole picture over `box` from the copy that suits `scale`: its empty tiles left out, and its
    /// opaque ones without blending where the tint lets nothing through.
    void picture(Picture& picture, double scale, const Bounds& box, const Placement& placement);

    /// Draws the part `source` (in fractions) of a texture over `box`, or without a texture fills `box`.
    void quad(const Texture* texture, const Bounds& source, const Bounds& box, const Placement& placement,
              Blend blend = Blend::over);

    /// For any other shape: the batch to append its triangles to.
    Mesh& mesh(const Texture* texture, Blend blend = Blend::over);

    /// What has been painted so far in this pass.
    Bitmap read(PixelRect area);

    Counts counts() const { return counts_; }

    /// What one more part of a picture drawn in its tiles costs, in window pixels blended: a picture is drawn
    /// in its tiles only where the pixels that they skip outweigh their parts. Each part is a quad of its
    /// own, which the software device sets up and sorts into its tiles in about 0.3 us, as long as it takes
    /// to blend a thousand pixels or two.
    double pixelsAPartCosts = 2000;
    /// Off, a tree is drawn whole, as a check that leaving out what is hidden changes no pixel.
    bool leavesOutWhatIsHidden = true;

private:
    struct Surface {
        Texture* target = nullptr;
        Bounds clip;
        bool isClipped = false;
        std::optional<Vec2> windowCorner; ///< Where it shows the window's picture.
    };

    template <class Paint>
    void within(const Surface& outer, const Paint& paint) {
        try {
            paint();
        } catch (...) {
            enter(outer);
            throw;
        }
        enter(outer);
    }

    /// These return the surface that they replace.
    Surface begin(Texture* target, std::optional<Color> clearTo, std::optional<Vec2> windowCorner);
    Surface enter(const Surface& surface);
    void flush();
    bool recordsTheWindow() const { return record_ && !surface_.target; }
    std::size_t levelOf(Picture& picture, double scale);
    bool paysForItsTiles(const TileRuns& runs, PixelSize whole, double windowPixels) const;
    /// Draws the parts of a texture read pixel for pixel, the solid ones without blending where they hide
    /// what lies beneath.
    void tiles(const Texture& texture, const TileRuns& runs, const Bounds& box, const Placement& placement,
               bool hides);

    Renderer& renderer_;
    Surface surface_;
    Mesh mesh_;
    std::vector<FrameRecord::Start> shapeStarts_; ///< Of the batch being filled, while recording.
    FrameRecord* record_ = nullptr;
    const Texture* texture_ = nullptr;
    Blend blend_ = Blend::over;
    Counts counts_;
    std::vector<PixelRect> covers_; ///< In the order drawn.
    std::unordered_map<const Node*, std::size_t> coverOf_;
};

} // namespace engine
