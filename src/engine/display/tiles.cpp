/*
 * Sorts a picture into blocks by their alpha and joins these into few rectangles, so that opaque
 * parts can be drawn without blending and empty ones skipped. The constructor reads the pixels
 * once; after that runs() works from the block kinds alone, asking kindOf() about each tile and
 * merging equal neighbours first along a row, then downwards.
 */
#include "engine/display/tiles.hpp"

#include <algorithm>
#include <optional>
#include <utility>

namespace engine {

// Block counts round up, so a picture 20 pixels wide has 3 blocks, the last only partly filled.
// Blocks start as solid and lose that at their first pixel that is not opaque.
BlockMap::BlockMap(const Bitmap& bitmap)
    : pixels_(bitmap.size),
      blocks_{(bitmap.size.width + side - 1) / side, (bitmap.size.height + side - 1) / side},
      kinds_(static_cast<std::size_t>(blocks_.width) * blocks_.height, solid) {
    std::vector<bool> inked(kinds_.size(), false);
    for (int y = 0; y < pixels_.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y / side) * blocks_.width;
        const Pixel* pixel = &bitmap.pixels[static_cast<std::size_t>(y) * pixels_.width];
        for (int x = 0; x < pixels_.width; ++x, ++pixel) {
            const std::size_t block = row + x / side;
            if (pixel->a != 255)
                kinds_[block] = blended;
            if (*pixel != Pixel{})
                inked[block] = true;
        }
    }
    for (std::size_t block = 0; block < kinds_.size(); ++block)
        if (!inked[block])
            kinds_[block] = empty;
}

// The ranges exclude right and bottom, and are cut to the picture, so what lies outside does not
// count against a tile at the edge. Solid beside empty gives blended.
BlockMap::Kind BlockMap::kindOf(int left, int top, int right, int bottom) const {
    bool anyInk = false;
    bool allSolid = true;
    for (int row = std::max(top, 0); row < std::min(bottom, blocks_.height); ++row)
        for (int column = std::max(left, 0); column < std::min(right, blocks_.width); ++column) {
            const Kind kind = kinds_[static_cast<std::size_t>(row) * blocks_.width + column];
            anyInk = anyInk || kind != empty;
            allSolid = allSolid && kind == solid;
        }
    return !anyInk ? empty : allSolid ? solid : blended;
}

// `tile` must be at least 1, as the loops step by it. With tile and border 1, a single row of
// blocks solid, solid, solid, empty, empty gives two solid tiles, two blended ones and an empty
// one: the border spreads the blending to both sides of the edge.
TileRuns BlockMap::runs(int tile, int border) const {
    TileRuns runs;
    const int tilePixels = tile * side;
    // Runs of the row above, which a run of the same columns and kind below lengthens.
    std::vector<std::pair<Kind, std::size_t>> above;
    // Holds places in the lists, not pointers, since the lists grow meanwhile. Only runs that
    // reach the current row are entered, so a rectangle never grows across a gap.
    std::vector<std::pair<Kind, std::size_t>> row;
    for (int top = 0; top < blocks_.height; top += tile) {
        const int y = top * side;
        const int height = std::min(tilePixels, pixels_.height - y);
        std::optional<PixelRect> run;
        Kind runKind = empty;
        const auto end = [&] {
            if (run && runKind != empty) {
                auto& list = runKind == solid ? runs.solid : runs.blended;
                // A run above of the other kind counts in the other list.
                const auto longer = std::find_if(above.begin(), above.end(), [&](const auto& known) {
                    return known.first == runKind && list[known.second].x == run->x &&
                           list[known.second].width == run->width;
                });
                if (longer != above.end()) {
                    list[longer->second].height += run->height;
                    row.push_back(*longer);
                } else {
                    row.emplace_back(runKind, list.size());
                    list.push_back(*run);
                }
            }
            run.reset();
        };
        for (int left = 0; left < blocks_.width; left += tile) {
            const Kind kind = kindOf(left - border, top - border, left + tile + border, top + tile + border);
            if (!run || kind != runKind) {
                // Must come before runKind changes, because end() files the old run under it.
                end();
                run = PixelRect{left * side, y, 0, height};
                runKind = kind;
            }
            // Cut at the picture's edge: at 20 pixels, a run from 0 grows to 8, 16 and then 20.
            run->width = std::min((left + tile) * side, pixels_.width) - run->x;
        }
        end();
        above = std::exchange(row, {});
    }
    return runs;
}

} // namespace engine
