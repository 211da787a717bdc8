#include "engine/display/stage.hpp"

#include <utility>

namespace engine {
namespace {

// Of the window's pixels, the share that makes a texture large.
constexpr int largeShare = 8;

} // namespace

Stage::Stage(const Ports& ports, Scheduler& scheduler, Diagnostics& diagnostics, Random& random)
    : ports_(ports),
      scheduler_(scheduler),
      diagnostics_(diagnostics),
      random_(random),
      screen_(ports.renderer.windowSize()),
      pictures_(ports, diagnostics),
      painter_(ports.renderer),
      kept_(ports.renderer),
      probe_(ports.renderer.makeTarget({1, 1})),
      root_(*this),
      touches_(root_, diagnostics),
      scope_(scheduler) {
    // A large new texture means a screen that changes, which the kept frame would not serve: its memory
    // comes first.
    scope_.on(ports_.renderer.making, [this](PixelSize size) {
        const PixelSize window = screen_.window();
        if (!capturing_ &&
            std::int64_t{size.width} * size.height * largeShare >= std::int64_t{window.width} * window.height)
            kept_.letGo();
    });
}

bool Stage::draw() {
    const Placement placement{screen_.toPixels()};
    const PixelSize window = screen_.window();
    painter_.record(record_, [&] {
        if (screen_.viewport() == PixelRect{0, 0, window.width, window.height}) {
            painter_.pass(nullptr, background, [&] { painter_.drawTree(root_, placement); });
            return;
        }
        painter_.pass(nullptr, colors::black, [&] {
            painter_.clipped(placement.toPixels(screen_.visible()), [&] {
                painter_.quad(nullptr, wholeTexture, screen_.visible(), {placement.toPixels, background},
                              Blend::replace);
                painter_.drawTree(root_, placement);
            });
        });
    });
    return kept_.show(record_);
}

Color Stage::colorAt(Vec2 point) {
    return colorsAt({&point, 1}).front();
}

std::vector<Color> Stage::colorsAt(std::span<const Vec2> points) {
    const int count = static_cast<int>(points.size());
    if (count == 0)
        return {};
    if (probe_->size().width < count)
        probe_ = ports_.renderer.makeTarget({count, 1});
    // Each point is painted into a pixel of its own, as though the window's picture lay with that point
    // there, and the whole row is read at once: the read waits for the device, the painting does not.
    Bitmap row;
    painter_.pass(probe_.get(), background, [&] {
        for (int index = 0; index < count; ++index) {
            const PixelRect pixel = pixelAt(points[index]);
            const Vec2 corner{static_cast<double>(pixel.x - index), static_cast<double>(pixel.y)};
            painter_.pass(
                probe_.get(), {},
                [&] {
                    painter_.clipped(Bounds{static_cast<double>(index), 0, index + 1.0, 1}, [&] {
                        painter_.draw(root_, {Transform::of(-corner) * screen_.toPixels()});
                    });
                },
                corner);
        }
        row = painter_.read({0, 0, count, 1});
    });
    std::vector<Color> colors;
    colors.reserve(points.size());
    for (int index = 0; index < count; ++index)
        colors.push_back(row.at(index, 0).color());
    return colors;
}

PixelRect Stage::pixelAt(Vec2 point) const {
    const PixelRect viewport = screen_.viewport();
    const auto pixel = [](double at, int first, int count) {
        return at >= first ? static_cast<int>(std::min(at, first + count - 1.0)) : first;
    };
    const Vec2 at = screen_.toPixels()(point);
    return {pixel(at.x, viewport.x, viewport.width), pixel(at.y, viewport.y, viewport.height), 1, 1};
}

Bitmap Stage::capture() {
    const PixelRect viewport = screen_.viewport();
    // Its picture goes at once, and need not make room.
    capturing_ = true;
    std::unique_ptr<Texture> target;
    try {
        target = ports_.renderer.makeTarget({viewport.width, viewport.height});
    } catch (...) {
        capturing_ = false;
        throw;
    }
    capturing_ = false;
    return render(*target, viewport);
}

Bitmap Stage::render(Texture& target, PixelRect area) {
    const Vec2 corner{static_cast<double>(area.x), static_cast<double>(area.y)};
    Bitmap bitmap;
    painter_.pass(
        &target, background,
        [&] {
            painter_.drawTree(root_, {Transform::of(-corner) * screen_.toPixels()});
            bitmap = painter_.read({0, 0, area.width, area.height});
        },
        corner);
    return bitmap;
}

bool Stage::fitWindow() {
    const Screen now(ports_.renderer.windowSize());
    if (now.window() == screen_.window())
        return false;
    resized.emitThrough(diagnostics_, std::exchange(screen_, now));
    return true;
}

void Stage::sweep() {
    while (!removed_.empty()) // A destructor may remove more.
        std::exchange(removed_, {});
}

} // namespace engine
