#include "engine/display/stage.hpp"

#include <utility>

namespace engine {

Stage::Stage(const Ports& ports, Scheduler& scheduler, Diagnostics& diagnostics, Random& random)
    : ports_(ports),
      scheduler_(scheduler),
      diagnostics_(diagnostics),
      random_(random),
      screen_(ports.renderer.windowSize()),
      pictures_(ports, diagnostics),
      painter_(ports.renderer),
      probe_(ports.renderer.makeTarget({1, 1})),
      root_(*this),
      touches_(root_, diagnostics) {}

void Stage::draw() {
    const Placement placement{screen_.toPixels()};
    const PixelSize window = screen_.window();
    if (screen_.viewport() == PixelRect{0, 0, window.width, window.height}) {
        painter_.pass(nullptr, background, [&] { painter_.draw(root_, placement); });
        return;
    }
    painter_.pass(nullptr, colors::black, [&] {
        painter_.clipped(placement.toPixels(screen_.visible()), [&] {
            painter_.quad(nullptr, wholeTexture, screen_.visible(), {placement.toPixels, background},
                          Blend::replace);
            painter_.draw(root_, placement);
        });
    });
}

Color Stage::colorAt(Vec2 point) {
    const PixelRect viewport = screen_.viewport();
    const auto pixel = [](double at, int first, int count) {
        return at >= first ? static_cast<int>(std::min(at, first + count - 1.0)) : first;
    };
    const Vec2 at = screen_.toPixels()(point);
    const PixelRect area{pixel(at.x, viewport.x, viewport.width), pixel(at.y, viewport.y, viewport.height), 1,
                         1};
    return render(*probe_, area).at(0, 0).color();
}

Bitmap Stage::capture() {
    const PixelRect viewport = screen_.viewport();
    return render(*ports_.renderer.makeTarget({viewport.width, viewport.height}), viewport);
}

Bitmap Stage::render(Texture& target, PixelRect area) {
    const Vec2 corner{static_cast<double>(area.x), static_cast<double>(area.y)};
    Bitmap bitmap;
    painter_.pass(
        &target, background,
        [&] {
            painter_.draw(root_, {Transform::of(-corner) * screen_.toPixels()});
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
