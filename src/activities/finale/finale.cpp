/*
 * Rains confetti over the display for a set time, plays a sound and then calls back. The pieces
 * are made once and hidden; each run scatters them anew and animates them. Finale starts the view,
 * and the view's timer calls Finale::completed, which hides the confetti before it calls back.
 * Stopping early cancels that timer, so the callback is then not called.
 */
#include "activities/finale/finale.hpp"

#include "engine/display/stage.hpp"
#include "lib/audio/audio_manager.hpp"
#include "lib/utils/asset_folders.hpp"

namespace quillo {

namespace {

constexpr int shapeCount = 7;
constexpr engine::Color tints[] = {engine::Color::bytes(16, 193, 212), engine::Color::bytes(254, 184, 50),
                                   engine::Color::bytes(255, 74, 60), engine::Color::bytes(133, 190, 0)};
const std::string sound = assets::soundDir + "finale.mp3";

std::string shape(int number) {
    return assets::imgDir + "finale/confetti_" + std::to_string(number) + ".png";
}

} // namespace

FinaleView::FinaleView(engine::Stage& stage, Finale& finale)
    : Group(stage), finale_(finale), running_(stage.scheduler()) {
    isVisible = false;
    engine::Random& random = stage.random();
    confetti.reserve(pieceCount);
    for (int i = 0; i < pieceCount; ++i) {
        // Shapes cycle by 7 and tints by 4, so a pairing recurs after 28 pieces: piece 9 gets
        // shape 3 and tint 1.
        auto& image = add<engine::Image>(shape(i % shapeCount + 1));
        image.tint = tints[i % std::size(tints)];
        const double startScale = random.between(80, 100) / 100.0;
        image.setScale(startScale);
        confetti.push_back({image, startScale});
    }
}

void FinaleView::start(engine::Duration duration) {
    // Ends an earlier run first, or its timer would complete this one too soon.
    stop();
    engine::Random& random = stage().random();
    constexpr double width = engine::Screen::content.width;
    constexpr double height = engine::Screen::content.height;
    const int margin = static_cast<int>(stage().screen().margin());
    const auto ms = [](int milliseconds) { return engine::Duration(milliseconds); };

    for (const Piece& piece : confetti) {
        engine::Image& image = *piece.image;
        image.x = random.between(-margin, static_cast<int>(width) + margin);
        // Starts lie up to two heights above the top and the fall is 1.5 heights, so arrivals are
        // spread out and the highest pieces stay out of sight.
        image.y = random.between(static_cast<int>(-2 * height), 0);
        image.setScale(piece.startScale);
        image.rotation = random.between(1, 360);

        const double drift = random.between(1, 200) * (random.between(0, 1) ? 1 : -1);
        // The target angle is absolute: from 90 with 400 added it is 490, or negated -490, which
        // turns 580 the other way.
        double turn = image.rotation + random.between(360, 720);
        if (random.between(0, 1))
            turn = -turn;
        running_.animate(
            image, {.x = image.x + drift, .y = image.y + 1.5 * height, .rotation = turn, .time = duration});
        // The width passes through zero to its negative, which looks like a piece flipping over.
        running_.animate(image, {.xScale = -piece.startScale,
                                 .time = ms(random.between(750, 1500)),
                                 .delay = ms(random.between(1, static_cast<int>(0.8 * duration.count())))});
    }
    isVisible = true;
    running_.after(duration, [this] { finale_.completed(); });
}

void FinaleView::stop() {
    running_.cancelAll();
    for (const Piece& piece : confetti)
        if (piece.image)
            piece.image->cancelTransitions();
    isVisible = false;
}

Finale::Finale(engine::Stage& stage, AudioManager& audio) : audio_(audio) {
    view = stage.root().add<FinaleView>(*this);
}

void Finale::start(engine::Callback callback) {
    onComplete = std::move(callback);
    if (view)
        view->start(duration);
    audio_.playSound(sound);
}

void Finale::stop() {
    if (view)
        view->stop();
}

void Finale::completed() {
    stop();
    if (onComplete)
        onComplete();
}

void Finale::release() {
    if (view)
        view->remove();
    // Cleared so that later calls, the destructor's among them, find no view.
    view = {};
}

} // namespace quillo
