/*
 * Packs rectangles onto pages by trying many page widths and keeping the cheapest result. For each
 * width, items go tallest first onto a skyline, which records how deep each column of cells is
 * filled; those that do not fit wait for the next page. All positions are counted in cells and
 * turned into pixels only when a region is stored.
 */
#include "baker/packing.hpp"

#include <algorithm>
#include <stdexcept>

namespace baker {

namespace {

// Packing counts in cells of 8 by 8 pixels.
constexpr int cell = 8;
constexpr int pageCells = 2048 / cell;

int cellsFor(int pixels) {
    return (pixels + cell - 1) / cell;
}

/// A page that is filled from the top, each rectangle as high up as it can go.
class Skyline {
public:
    // One entry for each column of cells: the first free row below what is placed there.
    explicit Skyline(int width) : depths_(width + 1) {} // The last gutter may hang over the edge.

    bool place(const std::string& name, engine::PixelSize size) {
        const int width = cellsFor(size.width), height = cellsFor(size.height);
        int left = 0, top = pageCells;
        // The strict comparison below picks the leftmost of equally high places.
        for (int x = 0; x + width < std::ssize(depths_); ++x)
            if (const int y = *std::max_element(depths_.begin() + x, depths_.begin() + x + width + 1);
                y < top) {
                left = x;
                top = y;
            }
        if (top + height > pageCells)
            return false;

        // The extra column and row are the gutter. A part of 20 by 10 pixels takes 3 by 2 cells;
        // placed at the top left, it sets four columns to depth 3, so a neighbour at the top
        // starts at cell 4, pixel 32.
        std::fill_n(depths_.begin() + left, width + 1, top + height + 1);
        page_.regions[name] = {left * cell, top * cell, size.width, size.height};
        page_.size = {std::max(page_.size.width, (left + width) * cell),
                      std::max(page_.size.height, (top + height) * cell)};
        return true;
    }

    const Page& page() const { return page_; }

private:
    std::vector<int> depths_;
    Page page_;
};

using Item = std::pair<std::string, engine::PixelSize>;

std::vector<Page> packAtWidth(std::vector<Item> items, int width) {
    std::vector<Page> pages;
    while (!items.empty()) {
        Skyline skyline(width);
        // Placing is a side effect of the test, which runs once for each item in order. The loop
        // ends because pack ensures that every item fits on an empty page.
        std::erase_if(items, [&](const Item& item) { return skyline.place(item.first, item.second); });
        pages.push_back(skyline.page());
    }
    return pages;
}

/// Fewest pages first, since each is a draw call; then least memory; a square breaks near ties.
std::pair<std::size_t, long> costOf(const std::vector<Page>& pages) {
    long pixels = 0;
    for (const Page& page : pages)
        pixels += (page.size.width + 64L) * (page.size.height + 64L);
    return {pages.size(), pixels};
}

} // namespace

std::vector<Page> pack(const std::map<std::string, engine::PixelSize>& sizes) {
    int widest = 1;
    for (const auto& [name, size] : sizes) {
        if (cellsFor(std::max(size.width, size.height)) > pageCells)
            throw std::runtime_error("the part \"" + name +
                                     "\" is larger than a page of 2048 by 2048 pixels");
        widest = std::max(widest, cellsFor(size.width));
    }
    std::vector<Item> items(sizes.begin(), sizes.end());
    // Equal heights keep the map's order by name, so the same input gives the same pages.
    std::ranges::stable_sort(items, std::greater{}, [](const Item& item) { return item.second.height; });

    std::vector<Page> best = packAtWidth(items, pageCells);
    // Starts at the widest item, since a narrower page could never take it. The full width was
    // tried above.
    for (int width = widest; width < pageCells; width += 4)
        if (auto pages = packAtWidth(items, width); costOf(pages) < costOf(best))
            best = std::move(pages);
    return best;
}

} // namespace baker
