#pragma once

#include "engine/engine.hpp"
#include "platform/devices.hpp"
#include "support/recording_audio.hpp"
#include "support/temp_folder.hpp"
#include "support/test_system.hpp"

#include <utility>

namespace support {

using namespace std::chrono_literals;

struct DriverOptions {
    engine::PixelSize window{1024, 768};
    std::filesystem::path assets = QUILLO_ASSETS;
    std::filesystem::path documents; ///< A fresh folder when empty.
    engine::DeviceFacts device = desktop();
    bool onDisplay = false; ///< A real window on the environment's display, as players see it.
};

struct KeyModifiers {
    bool shift = false;
    bool control = false;
};

/// Plays the real engine, on the real renderer, offscreen unless asked, and on a virtual clock with a fixed
/// seed. Points are in content units. An exception that reaches the event loop fails the test, unless the
/// test asks for it with `takeCrashes`. There can be one driver at a time.
class Driver {
public:
    static constexpr engine::Duration frameTime = 1000ms / 60.0;

    explicit Driver(const DriverOptions& options = {});
    ~Driver();

    engine::Engine& engine() { return engine_; }
    engine::Stage& stage() { return engine_.stage; }
    engine::Group& root() { return engine_.stage.root(); }
    engine::Scope& scope() { return scope_; }
    platform::Window& window() { return devices_.window; }
    TestSystem& system() { return system_; }
    RecordingAudio& audio() { return audio_; }

    /// Lets exactly this much time pass, frame by frame, without drawing.
    void advance(engine::Duration time = frameTime);

    /// Advances until the condition holds, and says whether it did within the limit.
    bool advanceUntil(const std::function<bool()>& condition, engine::Duration limit = 10s);

    /// Waits in real time until every HTTP request has had its reply, also those that the replies send. The
    /// virtual clock stands still.
    void awaitReplies();

    /// None of these three lets time pass.
    void press(engine::Vec2 at, engine::TouchId finger = 0);
    void move(engine::Vec2 to, engine::TouchId finger = 0);
    void lift(engine::TouchId finger = 0);

    /// Presses, waits a frame and lifts.
    void tap(engine::Vec2 at);
    void tap(const engine::Node& node) { tap(node.contentBounds().centre()); }

    /// Moves a finger that is down along a straight line, once a frame.
    void slide(engine::Vec2 to, engine::Duration time, engine::TouchId finger = 0);

    /// Presses, slides and lifts.
    void drag(engine::Vec2 from, engine::Vec2 to, engine::Duration time);

    void turnWheel(engine::Vec2 at, double notches) { engine_.handle(engine::Wheel{at, notches}); }
    /// Typing and keys go to the text box that has the keyboard.
    void type(const std::string& text) { engine_.handleText(text); }
    void compose(const std::string& text, std::size_t caret) { engine_.handleComposition(text, caret); }
    void pressKey(const std::string& name, const KeyModifiers& modifiers = {});
    void pressBack() { pressKey("back"); }
    void resize(engine::PixelSize size);

    engine::Color pixel(engine::Vec2 at) { return stage().colorAt(at); }

    /// Saves the screen as a PNG file, making the folders above it.
    void savePicture(const std::filesystem::path& file);

    /// Writes a picture for the test's own use, and returns a name that the engine can load.
    std::string makePicture(const std::string& fileName, const engine::Bitmap& bitmap);

    /// What the engine has reported since the last call.
    std::vector<std::string> takeProblems() { return std::exchange(problems_, {}); }
    std::vector<std::string> takeCrashes() { return std::exchange(crashes_, {}); }

private:
    void tick(engine::Duration step);

    TempFolder scratch_;
    TestSystem system_;
    platform::Devices devices_;
    RecordingAudio& audio_;
    engine::Engine engine_;
    std::map<engine::TouchId, engine::Vec2> fingers_;
    std::vector<std::string> problems_;
    std::vector<std::string> crashes_;
    engine::Scope scope_;
};

} // namespace support
