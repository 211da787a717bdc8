#include "engine/display/snapshot.hpp"

#include "engine/display/stage.hpp"

namespace engine {
namespace {

Placement centreOf(const Texture& picture, double scale) {
    return {Transform::of({picture.size().width / 2.0, picture.size().height / 2.0}, 0, {scale, scale})};
}

} // namespace

void Snapshot::invalidate() {
    const double room = stage().ports().renderer.largestTextureSide() - 2;
    const double scale = std::min(stage().screen().scale(), room / std::max(size_.width, size_.height));
    if (scale > scale_) // It never shrinks: a window made small for a while must not blur the picture.
        growTo(scale);

    Painter& painter = stage().painter();
    painter.pass(picture_.get(), {}, [&] { painter.draw(canvas_, centreOf(*picture_, scale_)); });
    canvas_.clear();
}

void Snapshot::draw(Painter& painter, const Placement& placement) {
    drawPicture(painter, placement * Placement{Transform::of(localBounds().centre())});
}

void Snapshot::growTo(double scale) {
    // Even sides put its pixels on those of the screen, so nothing shifts when an object is drawn into it.
    const auto side = [scale](double units) {
        return 2 * std::max(1, static_cast<int>(std::ceil(units * scale / 2)));
    };
    auto larger = stage().ports().renderer.makeTarget({side(size_.width), side(size_.height)});
    Painter& painter = stage().painter();
    painter.pass(larger.get(), colors::clear, [&] { drawPicture(painter, centreOf(*larger, scale)); });
    picture_ = std::move(larger);
    scale_ = scale;
}

void Snapshot::drawPicture(Painter& painter, const Placement& centre) const {
    if (!picture_)
        return;
    const Size covered{picture_->size().width / scale_, picture_->size().height / scale_};
    painter.quad(picture_.get(), wholeTexture, Bounds::around({}, covered), centre);
}

} // namespace engine
