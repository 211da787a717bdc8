#include "engine/display/kept_frame.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace engine {
namespace {

// What a pixel costs copied, or drawn over another without blending, against blended: reading the texture
// is most of the cost. Filling it with a colour costs less.
constexpr double copyCost = 0.85;
constexpr double fillCost = 0.5;
// What a batch costs, in pixels blended: each is a draw of its own for the device, which takes the software
// renderer about 20 us, where blending a whole window's pixels takes 0.6 ms.
constexpr double batchCost = 20000;
// More separate areas cost more batches than they save pixels.
constexpr std::size_t mostAreas = 8;
// Below this share of the cost of drawing a frame whole, drawing only its changes pays for coming to rest,
// once it has for this many frames in a row: a screen that comes and goes makes no picture for a frame.
constexpr double worthComingToRest = 0.75;
constexpr int framesToComeToRest = 10;
// Of the cells that changes are gathered in, at the finest: what lies closer is drawn as one area.
constexpr int smallestCell = 32;

long long areaOf(const PixelRect& rect) {
    return static_cast<long long>(rect.width) * rect.height;
}

bool isEmpty(const PixelRect& rect) {
    return rect.width <= 0 || rect.height <= 0;
}

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    return right > left && bottom > top ? PixelRect{left, top, right - left, bottom - top} : PixelRect{};
}

PixelRect unionOf(const PixelRect& a, const PixelRect& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.width, b.x + b.width) - left,
            std::max(a.y + a.height, b.y + b.height) - top};
}

/// Words at a time: all that is asked is that a change shows.
class Mix {
public:
    void add(std::uint64_t word) {
        value_ ^= word + 0x9e3779b97f4a7c15ULL + (value_ << 6) + (value_ >> 2);
        value_ *= 0xff51afd7ed558ccdULL;
    }
    void addBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t at = 0;
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes + at, 8);
            add(word);
        }
        std::uint64_t rest = 0;
        std::memcpy(&rest, bytes + at, size - at);
        add(rest ^ size);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0x243f6a8885a308d3ULL;
};

/// Draws a texture, or without one a plain colour, over these pixels, replacing what they held.
void replace(Renderer& renderer, const Texture* texture, const PixelRect& rect, Pixel tint) {
    const auto x0 = static_cast<float>(rect.x);
    const auto y0 = static_cast<float>(rect.y);
    const auto x1 = static_cast<float>(rect.x + rect.width);
    const auto y1 = static_cast<float>(rect.y + rect.height);
    const Vertex corners[] = {
        {x0, y0, tint, 0, 0}, {x1, y0, tint, 1, 0}, {x1, y1, tint, 1, 1}, {x0, y1, tint, 0, 1}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    renderer.draw(texture, corners, indices, Blend::replace);
}

/// Every pixel that a shape's triangles may reach, within the window and its batch's clip.
PixelRect pixelsOf(std::span<const Vertex> vertices, const std::optional<PixelRect>& clip,
                   const PixelRect& window) {
    float left = vertices.front().x;
    float right = left;
    float top = vertices.front().y;
    float bottom = top;
    for (const Vertex& vertex : vertices) {
        left = std::min(left, vertex.x);
        right = std::max(right, vertex.x);
        top = std::min(top, vertex.y);
        bottom = std::max(bottom, vertex.y);
    }
    const auto inside = [&](float at, int from, int length) {
        return std::clamp(at, static_cast<float>(from), static_cast<float>(from + length));
    };
    const int x = static_cast<int>(std::floor(inside(left, window.x, window.width)));
    const int y = static_cast<int>(std::floor(inside(top, window.y, window.height)));
    const PixelRect touched{x, y, static_cast<int>(std::ceil(inside(right, window.x, window.width))) - x,
                            static_cast<int>(std::ceil(inside(bottom, window.y, window.height))) - y};
    return clip ? intersection(touched, *clip) : touched;
}

/// Runs of whole cells of the window, `cell` pixels on a side, that hold all of these: along each row, and
/// lengthened down where the run below spans the same cells.
std::vector<PixelRect> cellsOf(const std::vector<PixelRect>& rects, const PixelRect& window, int cell) {
    const int columns = (window.width + cell - 1) / cell;
    const int rows = (window.height + cell - 1) / cell;
    std::vector<bool> marked(static_cast<std::size_t>(columns) * rows, false);
    for (const PixelRect& rect : rects) {
        if (isEmpty(rect))
            continue;
        for (int row = rect.y / cell; row <= (rect.y + rect.height - 1) / cell; ++row)
            for (int column = rect.x / cell; column <= (rect.x + rect.width - 1) / cell; ++column)
                marked[static_cast<std::size_t>(row) * columns + column] = true;
    }
    std::vector<PixelRect> runs;
    std::vector<std::size_t> above;
    std::vector<std::size_t> below;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns;) {
            if (!marked[static_cast<std::size_t>(row) * columns + column]) {
                ++column;
                continue;
            }
            const int first = column;
            while (column < columns && marked[static_cast<std::size_t>(row) * columns + column])
                ++column;
            const PixelRect run =
                intersection({first * cell, row * cell, (column - first) * cell, cell}, window);
            const auto longer = std::find_if(above.begin(), above.end(), [&](std::size_t index) {
                return runs[index].x == run.x && runs[index].width == run.width;
            });
            if (longer != above.end()) {
                runs[*longer].height = run.y + run.height - runs[*longer].y;
                below.push_back(*longer);
            } else {
                below.push_back(runs.size());
                runs.push_back(run);
            }
        }
        above = std::exchange(below, {});
    }
    return runs;
}

/// Few areas that hold all of these: cells of the window as small as keeps them few, then joined two by
/// two where that grows them least.
std::vector<PixelRect> merged(const std::vector<PixelRect>& rects, const PixelRect& window) {
    std::vector<PixelRect> areas;
    for (int cell = smallestCell;; cell *= 2) {
        areas = cellsOf(rects, window, cell);
        if (areas.size() <= 4 * mostAreas || cell >= std::max(window.width, window.height))
            break;
    }
    while (areas.size() > mostAreas) {
        std::pair<std::size_t, std::size_t> best{0, 1};
        long long least = -1;
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const long long growth =
                    areaOf(unionOf(areas[i], areas[j])) - areaOf(areas[i]) - areaOf(areas[j]);
                if (least < 0 || growth < least) {
                    least = growth;
                    best = {i, j};
                }
            }
        areas[best.first] = unionOf(areas[best.first], areas[best.second]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(best.second));
    }
    return areas;
}

} // namespace

void FrameRecord::clear() {
    clearTo.reset();
    vertices.clear();
    indices.clear();
    batches.clear();
    shapes.clear();
}

void FrameRecord::clearWindow(Pixel color) {
    clear();
    clearTo = color;
}

void FrameRecord::add(const Texture* texture, Blend blend, std::optional<PixelRect> clip,
                      std::span<const Vertex> added, std::span<const int> addedIndices,
                      std::span<const Start> starts) {
    const Batch batch{
        texture, blend, clip, vertices.size(), added.size(), indices.size(), addedIndices.size()};
    const auto addShape = [&](Start from, Start to) {
        if (to.second > from.second)
            shapes.push_back({batches.size(), batch.firstVertex + from.first, to.first - from.first,
                              batch.firstIndex + from.second, to.second - from.second});
    };
    const Start end{added.size(), addedIndices.size()};
    Start from{0, 0};
    for (const Start& start : starts) {
        addShape(from, start);
        from = start;
    }
    addShape(from, end);
    vertices.insert(vertices.end(), added.begin(), added.end());
    indices.insert(indices.end(), addedIndices.begin(), addedIndices.end());
    batches.push_back(batch);
}

bool KeptFrame::show(const FrameRecord& record) {
    const PixelSize window = renderer_.windowSize();
    const PixelRect whole{0, 0, window.width, window.height};

    std::vector<Seen>& seen = seen_;
    seen.clear();
    for (const FrameRecord::Shape& shape : record.shapes) {
        const FrameRecord::Batch& batch = record.batches[shape.batch];
        const std::span vertices(record.vertices.data() + shape.firstVertex, shape.vertexCount);
        Mix look;
        look.add(batch.texture ? batch.texture->stamp() : 0);
        look.add(static_cast<std::uint64_t>(batch.blend));
        if (batch.clip)
            look.addBytes(&*batch.clip, sizeof *batch.clip);
        look.addBytes(vertices.data(), vertices.size_bytes());
        // Indices as the shape's own, so that the same shape in another place of a batch looks the same.
        const auto offset = static_cast<int>(shape.firstVertex - batch.firstVertex);
        for (std::size_t i = 0; i < shape.indexCount; ++i)
            look.add(static_cast<std::uint64_t>(record.indices[shape.firstIndex + i] - offset));
        seen.push_back({look.value(), pixelsOf(vertices, batch.clip, whole)});
    }

    // Alike frames are compared shape by shape; the first frame in a window of a new size, or cleared to
    // another colour, has changed all over.
    const bool alike = window == window_ && record.clearTo == clearedTo_;
    changed_ = alike ? merged(changes(seen), whole) : std::vector{whole};
    const std::vector<PixelRect>& changed = changed_;
    if (changed.empty()) {
        redrawn_.clear();
        return false; // The window shows it already.
    }
    // Kept only where drawing the changes, and copying the picture, costs less than drawing it all. Coming
    // to rest costs a frame drawn whole and copied: only worth it where it pays soon.
    double patching = copyCost * static_cast<double>(areaOf(whole));
    for (const PixelRect& area : changed)
        patching += fillCost * static_cast<double>(areaOf(area)) + costOf(record, seen, area);
    const bool pays =
        isOn && alike && patching < (isCurrent_ ? 1 : worthComingToRest) * costOf(record, seen, whole);
    calmFrames_ = pays ? std::min(calmFrames_ + 1, framesToComeToRest) : 0;
    const bool isCalm = pays && (isCurrent_ || calmFrames_ >= framesToComeToRest);
    std::swap(last_, seen_);
    window_ = window;
    clearedTo_ = record.clearTo;

    if (!isCalm) {
        // Moving: straight to the window. The picture goes at once, for a screen moves most as another opens,
        // when memory is shortest.
        renderer_.setTarget(nullptr);
        drawRecord(record, last_, std::nullopt);
        isCurrent_ = false;
        frame_.reset();
        redrawn_ = {whole};
        return true;
    }
    if (!frame_ || frame_->size() != window) {
        frame_ = renderer_.makeExactTarget(window);
        isCurrent_ = false;
    }
    renderer_.setTarget(frame_.get());
    if (isCurrent_) {
        for (const PixelRect& area : changed)
            drawRecord(record, last_, area);
        redrawn_ = changed;
    } else {
        drawRecord(record, last_, std::nullopt);
        redrawn_ = {whole};
    }
    isCurrent_ = true;
    copyToWindow(window);
    return true;
}

double KeptFrame::costOf(const FrameRecord& record, const std::vector<Seen>& seen, const PixelRect& area) {
    double cost = 0;
    std::optional<std::size_t> batch;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const PixelRect drawn = intersection(seen[i].pixels, area);
        if (isEmpty(drawn))
            continue;
        const FrameRecord::Shape& shape = record.shapes[i];
        if (batch != shape.batch) {
            batch = shape.batch;
            cost += batchCost;
        }
        cost += static_cast<double>(areaOf(drawn)) *
                (record.batches[shape.batch].blend == Blend::replace ? copyCost : 1.0);
    }
    return cost;
}

void KeptFrame::letGo() {
    calmFrames_ = 0;
    if (!frame_)
        return;
    frame_.reset();
    isCurrent_ = false;
    renderer_.finish();
}

void KeptFrame::forget() {
    isCurrent_ = false;
    window_ = {};
}

std::vector<PixelRect> KeptFrame::changes(const std::vector<Seen>& now) const {
    // The last frame's shapes by their look, and in their order where looks are alike.
    std::vector<std::size_t> byLook(last_.size());
    for (std::size_t i = 0; i < byLook.size(); ++i)
        byLook[i] = i;
    std::stable_sort(byLook.begin(), byLook.end(),
                     [&](std::size_t a, std::size_t b) { return last_[a].look < last_[b].look; });
    std::unordered_map<std::uint64_t, std::size_t> next; // Into `byLook`, of the first not yet matched.
    std::vector<bool> matched(last_.size(), false);

    std::vector<PixelRect> changed;
    std::size_t latest = 0; // The last frame's place of the latest shape that kept its order.
    bool any = false;
    for (const Seen& shape : now) {
        auto [found, isNew] = next.try_emplace(shape.look, 0);
        if (isNew)
            found->second =
                static_cast<std::size_t>(std::lower_bound(byLook.begin(), byLook.end(), shape.look,
                                                          [&](std::size_t index, std::uint64_t look) {
                                                              return last_[index].look < look;
                                                          }) -
                                         byLook.begin());
        std::size_t& at = found->second;
        if (at >= byLook.size() || last_[byLook[at]].look != shape.look) {
            changed.push_back(shape.pixels); // New, or changed.
            continue;
        }
        const std::size_t was = byLook[at++];
        matched[was] = true;
        // Drawn now after a shape that it was drawn before, it may cover it, or be covered, otherwise.
        if (any && was < latest)
            changed.push_back(shape.pixels);
        else {
            latest = was;
            any = true;
        }
    }
    for (std::size_t i = 0; i < last_.size(); ++i)
        if (!matched[i])
            changed.push_back(last_[i].pixels); // Gone, or moved away.
    return changed;
}

void KeptFrame::drawRecord(const FrameRecord& record, const std::vector<Seen>& seen,
                           std::optional<PixelRect> area) {
    renderer_.setClip(area);
    if (record.clearTo) {
        if (area)
            replace(renderer_, nullptr, *area, *record.clearTo);
        else
            renderer_.clear(*record.clearTo);
    }
    std::size_t shape = 0;
    for (std::size_t index = 0; index < record.batches.size(); ++index) {
        const FrameRecord::Batch& batch = record.batches[index];
        const std::span vertices(record.vertices.data() + batch.firstVertex, batch.vertexCount);
        std::span<const int> indices(record.indices.data() + batch.firstIndex, batch.indexCount);
        std::optional<PixelRect> clip = batch.clip;
        if (area) {
            clip = clip ? intersection(*clip, *area) : *area;
            // Only the shapes that reach into the area.
            indices_.clear();
            for (; shape < record.shapes.size() && record.shapes[shape].batch == index; ++shape)
                if (!isEmpty(intersection(seen[shape].pixels, *area))) {
                    const FrameRecord::Shape& part = record.shapes[shape];
                    indices_.insert(indices_.end(),
                                    record.indices.begin() + static_cast<std::ptrdiff_t>(part.firstIndex),
                                    record.indices.begin() +
                                        static_cast<std::ptrdiff_t>(part.firstIndex + part.indexCount));
                }
            if (indices_.empty() || isEmpty(*clip))
                continue;
            indices = indices_;
        }
        renderer_.setClip(clip);
        renderer_.draw(batch.texture, vertices, indices, batch.blend);
    }
    renderer_.setClip(std::nullopt);
}

void KeptFrame::copyToWindow(PixelSize window) {
    renderer_.setTarget(nullptr);
    renderer_.setClip(std::nullopt);
    replace(renderer_, frame_.get(), {0, 0, window.width, window.height}, Pixel{255, 255, 255, 255});
}

} // namespace engine
