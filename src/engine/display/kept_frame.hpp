#pragma once

#include "engine/ports/renderer.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace engine {

/// The window's frame as the tree drew it: its batches in order, and the shapes that each is made of.
struct FrameRecord {
    struct Batch {
        const Texture* texture = nullptr;
        Blend blend = Blend::over;
        std::optional<PixelRect> clip;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0; ///< Its indices count from its first vertex.
        std::size_t indexCount = 0;
    };
    /// What one object appended to a batch.
    struct Shape {
        std::size_t batch = 0;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };
    /// Where a shape began in the batch being filled: its first vertex and its first index.
    using Start = std::pair<std::size_t, std::size_t>;

    std::optional<Pixel> clearTo;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;
    std::vector<Shape> shapes;

    /// Keeps the memory for the next frame.
    void clear();
    void clearWindow(Pixel color);
    void add(const Texture* texture, Blend blend, std::optional<PixelRect> clip,
             std::span<const Vertex> vertices, std::span<const int> indices, std::span<const Start> starts);
};

/// Keeps the window's last frame in a picture of its own and, where drawing only what changed since and
/// copying the picture costs less than drawing the frame whole, does that: a screen at rest with a flag
/// waving costs the flag and one copy. Any other frame goes straight to the window, and the picture goes.
class KeptFrame {
public:
    explicit KeptFrame(Renderer& renderer) : renderer_(renderer) {}

    /// Off, every frame is drawn whole, straight to the window.
    bool isOn = true;

    /// Draws the frame into the window, without presenting it. False, drawing nothing, when it shows what the
    /// last one did: the window shows it already.
    bool show(const FrameRecord& record);
    /// For when the window or the picture of it may have lost their pixels.
    void forget();
    /// Lets go of the picture, for when memory is needed.
    void letGo();

    /// The pixels that the last frame drew anew: the whole window when it was drawn whole.
    const std::vector<PixelRect>& redrawn() const { return redrawn_; }
    /// The pixels in which the last frame differed from the one before, however it was drawn.
    const std::vector<PixelRect>& changed() const { return changed_; }
    bool isKept() const { return frame_ != nullptr; }

private:
    struct Seen {
        std::uint64_t look = 0;
        PixelRect pixels;
    };

    std::vector<PixelRect> changes(const std::vector<Seen>& now) const;
    /// Of drawing the frame within `area`, in pixels blended.
    static double costOf(const FrameRecord& record, const std::vector<Seen>& seen, const PixelRect& area);
    /// Draws the frame into the present target; only what lies within `area`, when given.
    void drawRecord(const FrameRecord& record, const std::vector<Seen>& seen, std::optional<PixelRect> area);
    void copyToWindow(PixelSize window);

    Renderer& renderer_;
    std::unique_ptr<Texture> frame_;
    bool isCurrent_ = false; ///< The picture shows the last frame.
    int calmFrames_ = 0;     ///< In a row, that would have paid for keeping.
    PixelSize window_;
    std::optional<Pixel> clearedTo_;
    std::vector<Seen> last_;
    std::vector<Seen> seen_; // This frame's, until it becomes the last; kept for its memory.
    std::vector<PixelRect> changed_;
    std::vector<PixelRect> redrawn_;
    std::vector<int> indices_; // Of one batch within an area; kept for its memory.
};

} // namespace engine
