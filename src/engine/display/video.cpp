/*
 * Plays a film by asking it, on each frame of the clock, for the picture due at that position and
 * putting it into one texture. The sound starts beside it from the same position and then runs by
 * itself. play() needs an open film; the end, a failure and removal all drop it, after which
 * play() does nothing, while the last picture stays.
 */
#include "engine/display/video.hpp"

#include "engine/display/stage.hpp"
#include "engine/ports/system.hpp"

#include <utility>

namespace engine {

Video::Video(Stage& stage, const std::string& resourceName, Size size, Fit fit)
    : Node(stage), size(size), fit(fit), file_(stage.ports().system.folders().resource(resourceName)) {
    try {
        load();
        stage.diagnostics().lookup.emit({.kind = "video", .name = resourceName});
    } catch (const std::runtime_error& error) {
        stage.diagnostics().lookup.emit({.kind = "video", .name = resourceName, .found = false});
        giveUp(error);
    }
}

void Video::play() {
    if (!film_ || isPlaying())
        return;
    // The moment at which the film would have begun without pauses: paused at 3 s and resumed at
    // 10 s gives 7 s, so a frame at 10.5 s shows 3.5 s.
    const Duration start = scope().now() - position_;
    playing_ = scope().on(stage().scheduler().enterFrame,
                          [this, start](const Frame& frame) { advanceTo(frame.time - start); });
    if (sound_) {
        // Shared with the callback, which may run after this object is gone.
        sounding_ = std::make_shared<bool>(true);
        stage().ports().audio.playAside(sound_, position_, [sounding = sounding_] { *sounding = false; });
    }
}

void Video::pause() {
    playing_.cancel();
    // The voice is stopped only while our sound is on it, as another sound may have taken it
    // since. The exchange makes a second pause() harmless, which the destructor and onRemoved()
    // rely on.
    if (const auto sounding = std::exchange(sounding_, nullptr); sounding && *sounding)
        stage().ports().audio.playAside(nullptr, {}, {});
}

void Video::draw(Painter& painter, const Placement& placement) {
    if (picture_)
        painter.quad(picture_.get(), source(), localBounds(), placement,
                     placement.tint.a >= 1 ? Blend::replace : Blend::over);
}

void Video::onRemoved() {
    pause();
    film_.reset();
    ended.cancelAll();
}

void Video::load() {
    film_ = stage().ports().films.open(file_);
    showDuePicture();
    if (film_->hasSound())
        sound_ = stage().ports().audio.load(file_);
}

void Video::advanceTo(Duration position) {
    position_ = position;
    stage().scheduler().requestTick();
    try {
        if (showDuePicture())
            stage().scheduler().requestFrame();
    } catch (const std::runtime_error& error) {
        // Returns at once, because giveUp() has dropped the film that is read below.
        return giveUp(error);
    }
    if (position_ >= film_->length()) {
        playing_.cancel(); // The sound runs a little behind the clock, and is left to ring out.
        // Dropped before the signal, so a listener that calls play() does not start it again.
        // sounding_ is kept, so removal can still cut off the rest of the sound.
        film_.reset();
        ended.emit();
    }
}

bool Video::showDuePicture() {
    // Null when no new picture is due; the texture then keeps the one before.
    const Bitmap* due = film_->advanceTo(position_);
    if (due && picture_)
        picture_->update(*due);
    else if (due)
        picture_ = stage().ports().renderer.makeTexture(*due);
    return due != nullptr;
}

void Video::giveUp(const std::exception& error) {
    pause();
    film_.reset();
    stage().diagnostics().problem.emit("Could not play the video " + file_.string() + ": " + error.what());
}

Bounds Video::source() const {
    if (fit == Fit::stretch || size.width <= 0 || size.height <= 0)
        return wholeTexture;
    // Needs picture_, which draw() has tested. A 100 by 100 film in a 400 by 200 box gives
    // stretches of 4 and 2, so the full width and the middle half of the height are shown.
    const Vec2 stretch{size.width / picture_->size().width, size.height / picture_->size().height};
    const double scale = std::max(stretch.x, stretch.y);
    return Bounds::around(wholeTexture.centre(), {stretch.x / scale, stretch.y / scale});
}

} // namespace engine
