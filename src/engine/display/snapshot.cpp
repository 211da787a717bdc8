#include "engine/display/snapshot.hpp"

#include "engine/display/stage.hpp"

#include <cmath>

namespace engine {
namespace {

Placement centreOf(const Texture& picture, double scale) {
    return {Transform::of({picture.size().width / 2.0, picture.size().height / 2.0}, 0, {scale, scale})};
}

} // namespace

void Snapshot::invalidate() {
    const double scale = wantedScale();
    if (scale > scale_) // It never shrinks: a window made small for a while must not blur the picture.
        growTo(scale);

    Painter& painter = stage().painter();
    painter.pass(picture_.get(), {}, [&] { painter.draw(canvas_, centreOf(*picture_, scale_)); });
    canvas_.clear();
    resetSketches();
}

void Snapshot::resetSketches() {
    sketches_.clear();
    framesShown_ = 0;
    sketched_ = false;
    shown_.reset(); // Its memory, until something is sketched again.
}

bool Snapshot::keepSketches() {
    if (!sketched_ || wantedScale() > scale_)
        return false;
    if (!sketches_.children().empty())
        drawSketches(stage().painter());
    // The old picture becomes the copy, which lags behind only where the sketches drew.
    std::swap(picture_, shown_);
    sketched_ = false;
    return true;
}

void Snapshot::draw(Painter& painter, const Placement& placement) {
    // Only the window's frame draws into the copy: a read of the screen between two frames would otherwise
    // wait for that drawing too.
    if (!sketches_.children().empty() && painter.drawsTheWindow() && ++framesShown_ >= framesBeforeCopying)
        drawSketches(painter);
    const Placement centre = placement * Placement{Transform::of(localBounds().centre())};
    if (const Texture* shown = sketched_ ? shown_.get() : picture_.get())
        drawPicture(painter, *shown, centre);
    if (!sketches_.children().empty())
        painter.draw(sketches_, centre);
}

void Snapshot::drawSketches(Painter& painter) {
    if (!picture_)
        growTo(wantedScale());
    if (!shown_ || shown_->size() != picture_->size()) {
        shown_ = stage().ports().renderer.makeTarget(picture_->size());
        sketched_ = false;
        differs_.reset();
    }
    const PixelSize size = shown_->size();
    const Bounds whole{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
    const Placement centre = centreOf(*shown_, scale_);
    painter.pass(shown_.get(), {}, [&] {
        if (!sketched_) { // Pixel for pixel, so that the copy shows exactly as the picture does.
            for (const Bounds& area : differs_ ? *differs_ : std::vector<Bounds>{whole})
                painter.quad(picture_.get(),
                             {area.xMin / size.width, area.yMin / size.height, area.xMax / size.width,
                              area.yMax / size.height},
                             area, {}, Blend::replace);
            differs_.emplace();
        }
        for (const auto& sketch : sketches_.children()) {
            // Whole pixels, with the smooth edges that shapes draw around their bounds.
            const Bounds drawn = (centre.toPixels * sketch->localTransform())(sketch->localBounds()).grown(2);
            differs_->push_back({std::floor(std::max(drawn.xMin, 0.0)), std::floor(std::max(drawn.yMin, 0.0)),
                                 std::ceil(std::min(drawn.xMax, whole.xMax)),
                                 std::ceil(std::min(drawn.yMax, whole.yMax))});
        }
        painter.draw(sketches_, centre);
    });
    sketches_.clear();
    sketched_ = true;
    framesShown_ = 0;
}

double Snapshot::wantedScale() const {
    const double room = stage().ports().renderer.largestTextureSide() - 2;
    return std::min(stage().screen().scale(), room / std::max(size_.width, size_.height));
}

void Snapshot::growTo(double scale) {
    // Even sides put its pixels on those of the screen, so nothing shifts when an object is drawn into it.
    const auto side = [scale](double units) {
        return 2 * std::max(1, static_cast<int>(std::ceil(units * scale / 2)));
    };
    auto larger = stage().ports().renderer.makeTarget({side(size_.width), side(size_.height)});
    Painter& painter = stage().painter();
    painter.pass(larger.get(), colors::clear, [&] {
        if (picture_)
            drawPicture(painter, *picture_, centreOf(*larger, scale));
    });
    picture_ = std::move(larger);
    scale_ = scale;
    differs_.reset();
}

void Snapshot::drawPicture(Painter& painter, const Texture& picture, const Placement& centre) const {
    const Size covered{picture.size().width / scale_, picture.size().height / scale_};
    painter.quad(&picture, wholeTexture, Bounds::around({}, covered), centre);
}

} // namespace engine
