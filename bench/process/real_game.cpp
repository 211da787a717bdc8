/*
 * Starts the game as a process of its own, plays it through xdotool and follows it by its log. A
 * RealGame fills a scratch folder, writes the settings, launches the process and then waits for
 * log lines that name a screen or an event. Touches go through a WindowInput, which finds the
 * process's window, turns content units into its pixels and runs xdotool once for each gesture.
 */
#include "real_game.hpp"

#include "support/game.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace bench {
namespace {

std::string text(double number) {
    return std::to_string(static_cast<long>(std::lround(number)));
}

} // namespace

// Signs in on a game inside this process, which is gone again on return, before the real one is
// started on the same folder.
void signUp(const std::filesystem::path& documents) {
    quillo::Settings settings;
    settings.remoteHost = settings.analyticsHost = "http://127.0.0.1:1";
    support::Game game(settings, {.documents = documents});
    game.signIn();
}

std::string xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const Started started = startPiped(command, environ, Piped::output);
    std::string printed;
    char chunk[4096];
    // Read to the end before waiting: a child that fills the pipe would block on writing, and
    // waitpid would not return.
    for (ssize_t got; (got = ::read(started.output, chunk, sizeof chunk)) > 0;)
        printed.append(chunk, static_cast<std::size_t>(got));
    ::close(started.output);
    int status = 0;
    if (::waitpid(started.pid, &status, 0) != started.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("xdotool " + arguments.front() + " failed");
    return printed;
}

WindowInput::WindowInput(const Child& program, engine::PixelSize size) : screen_(size) {
    // With --sync the search blocks until a visible window of this process exists. It may print
    // several ids, one to a line; the first is used.
    const std::string found =
        xdotool({"search", "--sync", "--onlyvisible", "--pid", std::to_string(program.pid())});
    window_ = found.substr(0, found.find('\n'));
}

// Gives the words and runs nothing, so that a tap or a drag can be chained into one xdotool call.
std::vector<std::string> WindowInput::moveTo(engine::Vec2 at) const {
    const engine::Vec2 pixel = screen_.toPixels()(at);
    return {"mousemove", "--window", window_, text(pixel.x), text(pixel.y)};
}

void WindowInput::tap(engine::Vec2 at) {
    auto command = moveTo(at);
    command.insert(command.end(), {"click", "1"});
    xdotool(command);
}

// The path must hold at least one point. The first is moved to again after the press, so three
// points take three pauses, about 51 ms in all.
void WindowInput::drag(const std::vector<engine::Vec2>& path) {
    auto command = moveTo(path.front());
    command.insert(command.end(), {"mousedown", "1"});
    for (const engine::Vec2 at : path) {
        command.insert(command.end(), {"sleep", "0.017"});
        const auto move = moveTo(at);
        command.insert(command.end(), move.begin(), move.end());
    }
    command.insert(command.end(), {"mouseup", "1"});
    xdotool(command);
}

void WindowInput::key(const std::string& name) {
    xdotool({"key", "--window", window_, name});
}

void WindowInput::type(const std::string& text) {
    xdotool({"type", "--window", window_, text});
}

RealGame::RealGame(const std::string& size, const GameStart& start) {
    if (start.signedUp)
        signUp(scratch_ / "documents");
    // The waits for screens and events read these two channels, so they are on whatever the caller
    // adds.
    std::string channels = R"("frames", "leanplum")";
    for (const std::string& channel : start.logChannels)
        channels += ", \"" + channel + "\"";
    std::string settings =
        R"({"skipIntroVideo": true, "disableMetagameAutoScrolling": true, "logChannels": [)" + channels + "]";
    // Members are pasted in as JSON text, each after a comma; the closing brace comes last, as the
    // file is written.
    for (const std::string& member : start.settings)
        settings += ", " + member;
    const auto file = scratch_.write("settings.json", settings + "}");

    std::vector<std::string> command{QUILLO_GAME,   "--assets",    QUILLO_ASSETS,
                                     "--size",      size,          "--settings",
                                     file.string(), "--documents", (scratch_ / "documents").string()};
    command.insert(command.end(), start.arguments.begin(), start.arguments.end());
    if (std::sscanf(size.c_str(), "%dx%d", &window_.width, &window_.height) != 2)
        throw std::runtime_error("A size is such as 1024x768");
    process_ = std::make_unique<Child>(command);
}

// Made on first use, since its constructor waits for the window, and then kept, so that the search
// runs once.
WindowInput& RealGame::input() {
    if (!input_)
        input_ = std::make_unique<WindowInput>(*process_, window_);
    return *input_;
}

void RealGame::awaitScreen(const std::string& scene, std::chrono::seconds limit) {
    process_->awaitLine("<frames>: first frame of " + scene, limit);
}

bool RealGame::sawScreen(const std::string& scene, std::chrono::milliseconds limit) {
    return process_->sawLine("<frames>: first frame of " + scene, limit);
}

void RealGame::awaitEvent(const std::string& event, std::chrono::seconds limit) {
    process_->awaitLine("<leanplum>: event " + event, limit);
}

bool RealGame::sawEvent(const std::string& event, std::chrono::milliseconds limit) {
    return process_->sawLine("<leanplum>: event " + event, limit);
}

void requireDisplay(const std::string& program) {
    if (!std::getenv("DISPLAY"))
        throw std::runtime_error(program + " shows the game in a window: it needs an X display, such as "
                                           "Xvfb :9 -screen 0 1366x768x24 & with DISPLAY=:9");
}

} // namespace bench
