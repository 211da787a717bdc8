#pragma once

#include "engine/display/group.hpp"
#include "engine/display/image.hpp"
#include "lib/skeleton/spine_view.hpp"

namespace quillo {

using namespace std::chrono_literals;

class SpineManager;

/// The hand itself: a skeleton that taps, and a still picture that scribbles.
class DemoView : public engine::Group {
public:
    static constexpr engine::Duration fadeTime = 300ms;

    DemoView(engine::Stage& stage, SpineManager& spines, const std::string& skin);

    /// One tap with the fingertip at `at`, over `duration`.
    void tap(engine::Duration duration, engine::Vec2 at);
    /// Three strokes to and fro below `at`, over `duration`.
    void scribble(engine::Duration duration, engine::Vec2 at);
    /// Cuts off a showing and leaves the hand transparent.
    void stop();
    void setColor(double r, double g, double b);
    void enableAnimation(bool enabled);
    void destroy();

    engine::Image& staticHand;
    engine::Handle<SpineView> spineView;

private:
    void fade(double alpha, engine::Duration delay);

    engine::Scope showing_;
};

/// Shows a child what to do, on a fixed schedule, until the game stops it.
class Demo {
public:
    /// The view goes into `parent`; the skin is "yellow" when none is given.
    Demo(SpineManager& spines, engine::Group& parent, const std::string& skin = {});
    ~Demo() { destroy(); }
    Demo(const Demo&) = delete;
    Demo& operator=(const Demo&) = delete;

    /// A tap at `delay`, then every delay + duration + interval, until stopped.
    void startTapping(engine::Duration delay, engine::Duration duration, engine::Duration interval,
                      engine::Vec2 at);
    void startScribbling(engine::Duration delay, engine::Duration duration, engine::Duration interval,
                         engine::Vec2 at);
    void stop();
    void setColor(double r, double g, double b);
    void destroy();

    bool isRunning() const { return delayTimer.active() || repeatTimer.active(); }

    engine::Handle<DemoView> view;
    engine::Ticket delayTimer;
    engine::Ticket repeatTimer;

private:
    void start(engine::Duration delay, engine::Duration duration, engine::Duration interval,
               std::function<void()> show);

    engine::Scope scope_;
};

} // namespace quillo
