#pragma once

#include "engine/ports/bitmap.hpp"

#include <cstdint>
#include <vector>

namespace engine {

/// Rectangles of a picture, in its pixels: those to draw without blending, and those to blend. What lies
/// in neither is empty, and need not be drawn at all.
struct TileRuns {
    std::vector<PixelRect> solid;
    std::vector<PixelRect> blended;
};

/// What each small block of a picture holds: nothing, only opaque pixels, or anything else.
class BlockMap {
public:
    static constexpr int side = 8; ///< Of a block, in pixels.

    BlockMap() = default;
    explicit BlockMap(const Bitmap& bitmap);

    bool isEmpty() const { return kinds_.empty(); }
    PixelSize pixels() const { return pixels_; }

    /// The runs along each row of square tiles `tile` blocks on a side, where a tile is judged with
    /// `border` blocks around it too, for what filtering reads beyond its edge.
    TileRuns runs(int tile, int border) const;

private:
    enum Kind : std::uint8_t { empty = 0, solid = 1, blended = 2 };

    Kind kindOf(int left, int top, int right, int bottom) const;

    PixelSize pixels_;
    PixelSize blocks_;
    std::vector<Kind> kinds_;
};

} // namespace engine
