#pragma once

#include "engine/core/random.hpp"
#include "engine/display/group.hpp"
#include "lib/skeleton/spine_view.hpp"

namespace quillo {

using namespace std::chrono_literals;
class AudioManager;
class SpineManager;
} // namespace quillo

namespace quillo::castle {

class Castle;

/// Moves and animates one crab; only its controller drives it.
class CrabView : public engine::Group {
public:
    static constexpr int track = 1;
    /// The group stands so far above the start of a path, and above its end.
    static constexpr double startOffset = 90;
    static constexpr double endOffset = 80;

    CrabView(engine::Stage& stage, SpineManager& spines);

    void show(engine::Vec2 from, engine::Vec2 to, double rotation, engine::Duration time,
              const std::string& animation);
    void sink(const std::string& animation);
    void tap(const std::string& animation);
    /// Goes down to `to` after a short wait, hides, and calls back.
    void lower(engine::Vec2 to, engine::Duration time, engine::Callback onLowered);
    void celebrate(engine::Vec2 from, engine::Vec2 to, engine::Duration time, engine::Duration delay);
    /// Stops whatever it does and hides.
    void hide();
    void destroy();

    engine::Handle<SpineView> spineView;

private:
    void play(const std::string& animation, bool loop = false);
    void enableAnimation(bool enabled);

    engine::Scope moves_;
};

/// One crab of the pool: rises on a column with a bucket or a water balloon, waits, and sinks again, unless
/// it is tapped first.
class Crab {
public:
    static constexpr engine::Duration lowerWait = 300ms;

    Crab(SpineManager& spines, AudioManager& audio, engine::Random& random, Castle& castle,
         engine::Group& parent);
    ~Crab() { destroy(); }
    Crab(const Crab&) = delete;
    Crab& operator=(const Crab&) = delete;

    /// One appearance, on the path from `from` up to `to`.
    void show(bool target, engine::Vec2 from, engine::Vec2 to, std::optional<double> rotation, int column,
              engine::Duration riseTime, engine::Duration showTime);
    void sink();
    /// The xs of the next block's place and of the last standing block turn its throw.
    void tap(std::optional<double> nextBlockX, std::optional<double> lastBlockX);
    /// Dances on the castle at the win.
    void celebrate(engine::Vec2 from, engine::Vec2 to, engine::Duration time, engine::Duration delay);
    void cancelSinkTimer() { sinkTimer.cancel(); }
    /// Off the castle at once, with no miss reported.
    void hide();
    void destroy();
    void onLowered();
    void onAnimationEvent(int track, const std::string& event);

    /// Free for a new rise.
    bool isFree() const { return !tappable && !(view && view->isVisible); }
    engine::Vec2 position() const;

    const std::string id = "charController";
    /// When it last started to rise, in milliseconds of the running clock.
    double responseTimer = 0;
    double xSink = 0;
    double ySink = 0;
    bool tappable = false;
    bool tapped = false;
    engine::Duration transitionTime{};
    bool isTarget = true;
    int col = 0;
    engine::Ticket sinkTimer;
    engine::Handle<CrabView> view;

private:
    void lower();

    AudioManager& audio_;
    engine::Random& random_;
    Castle& castle_;
    engine::Scheduler& scheduler_;
    engine::Scope scope_;
};

} // namespace quillo::castle
