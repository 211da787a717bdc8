#pragma once

#include "engine/display/group.hpp"
#include "engine/display/image.hpp"

namespace quillo {

using namespace std::chrono_literals;

class AudioManager;
class Finale;

/// 200 pieces of confetti over everything, hidden until the finale starts.
class FinaleView : public engine::Group {
public:
    static constexpr int pieceCount = 200;

    struct Piece {
        engine::Handle<engine::Image> image;
        double startScale = 1;
    };

    FinaleView(engine::Stage& stage, Finale& finale);

    /// Lets every piece fall from above the screen, and completes the finale after `duration`.
    void start(engine::Duration duration);
    /// Stops the pieces where they are and hides them.
    void stop();

    std::vector<Piece> confetti;

private:
    Finale& finale_;
    engine::Scope running_;
};

/// The shower of confetti and the fanfare that end a session of a game.
class Finale {
public:
    static constexpr engine::Duration duration = 3500ms;

    /// The view goes on top of the whole display. Its owner removes it with `release`.
    Finale(engine::Stage& stage, AudioManager& audio);
    ~Finale() { release(); }
    Finale(const Finale&) = delete;
    Finale& operator=(const Finale&) = delete;

    void start(engine::Callback onComplete = {});
    void stop();
    /// Stops, then calls back.
    void completed();
    /// Takes the view and its pieces off the display.
    void release();

    engine::Handle<FinaleView> view;
    engine::Callback onComplete;

private:
    AudioManager& audio_;
};

} // namespace quillo
