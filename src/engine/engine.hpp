#pragma once

#include "engine/display/stage.hpp"
#include "engine/scene/scene_manager.hpp"

namespace engine {

/// The whole engine. It has no loop and no clock of its own: a window, or a test, hands it input, lets
/// time pass and asks for frames.
class Engine {
public:
    explicit Engine(const Ports& ports);

    const Ports ports;
    Diagnostics diagnostics;
    Random random;
    Scheduler scheduler;
    Stage stage;
    SceneManager scenes;

    /// Keys go first to the text box that has the keyboard. A back key that no listener claims on its way
    /// up ends the app.
    Signal<const Key&> key;
    Signal<const std::string&> typed;
    Signal<SystemEvent> system;
    /// After each frame that the window has shown, for those who measure.
    Signal<> presented;

    void handle(Touch touch);
    void handle(const Wheel& wheel);
    void handle(const Key& event);
    void handle(SystemEvent event);
    /// Typing goes to the text box that has the keyboard; without one, text goes to `typed`.
    void handleText(const std::string& text);
    void handleComposition(const std::string& text, std::size_t caret);

    /// For when the ends of the live touches may never come.
    void cancelTouches();

    /// One tick. While the app is suspended the clock stands still.
    void advance(Duration step);
    /// False when the frame shows what the window shows already, and need not be presented.
    bool draw();

    /// Whether anything may have changed since the last frame was drawn: input, a timer, a transition, a
    /// reply, a per-frame listener that asked, the window's size. All changes to the tree are made in such
    /// callbacks, so a frame without any would show the same picture.
    bool needsDrawing() const { return changed_; }
    /// For when the window lost what it showed.
    void redraw() {
        changed_ = true;
        stage.keptFrame().forget();
    }
    /// How long the loop may wait for input before the next tick: not at all while something moves, or a
    /// reply or the end of a sound is awaited; else until a timer or a transition calls back; with none, as
    /// long as it takes.
    std::optional<Duration> restFor() const;

    bool isSuspended() const { return suspended_; }
    bool hasExited() const { return exited_; }

private:
    /// Runs one turn of the event loop.
    template <class Function>
    void turn(const Function& function);

    bool suspended_ = false;
    bool exited_ = false;
    bool changed_ = true;
};

} // namespace engine
