#pragma once

#include "child.hpp"
#include "engine/display/screen.hpp"
#include "support/temp_folder.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace bench {

/// Stores a family that has signed up, as an earlier run would have, so that the game opens on the title
/// screen.
void signUp(const std::filesystem::path& documents);

/// Runs xdotool with these arguments, and returns what it printed. Throws when it fails.
std::string xdotool(const std::vector<std::string>& arguments);

/// Real input to a program's window on the X display, through xdotool, at points given in the game's
/// content units. The mouse is the game's finger.
class WindowInput {
public:
    /// Waits for the window of `program`, which is `size` pixels large.
    WindowInput(const Child& program, engine::PixelSize size);

    void tap(engine::Vec2 at);
    /// Pressed at the first point, moved through the others a frame apart, and lifted at the last.
    void drag(const std::vector<engine::Vec2>& path);
    void key(const std::string& name);
    void type(const std::string& text);

private:
    std::vector<std::string> moveTo(engine::Vec2 at) const;

    std::string window_;
    engine::Screen screen_;
};

/// What the game is started with, beyond what a player's game has.
struct GameStart {
    bool signedUp = true;
    std::vector<std::string> arguments; ///< Such as "--activity castle".
    std::vector<std::string> settings;  ///< JSON members, such as R"("castleAutoBuild": true)".
    std::vector<std::string> logChannels;
};

/// The real game, started as a player starts it, with its built-in service, in a window on the display, on
/// a folder of its own. Its log tells where it stands: "frames" the first frame of each screen, "leanplum"
/// each analytics event by name.
class RealGame {
public:
    RealGame(const std::string& size, const GameStart& start);

    /// Waits for the first frame of this scene or popup. Throws, with what the game said, when it does not
    /// come within the limit.
    void awaitScreen(const std::string& scene, std::chrono::seconds limit = std::chrono::seconds(60));
    bool sawScreen(const std::string& scene, std::chrono::milliseconds limit);
    /// Waits for the next analytics event of this name, such as "activity_level_start".
    void awaitEvent(const std::string& event, std::chrono::seconds limit = std::chrono::seconds(60));
    bool sawEvent(const std::string& event, std::chrono::milliseconds limit);

    Child& process() { return *process_; }
    /// Its window's input, once a screen has come.
    WindowInput& input();

private:
    support::TempFolder scratch_;
    engine::PixelSize window_;
    std::unique_ptr<Child> process_;
    std::unique_ptr<WindowInput> input_;
};

/// Fails with a clear message where there is no X display.
void requireDisplay(const std::string& program);

} // namespace bench
