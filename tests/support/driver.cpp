/*
 * Runs the engine by hand: a test feeds it touches and keys, and time moves only through tick(),
 * which advances the recording audio and then the engine by the same step. The touch methods share
 * a map of fingers that are down, which press() fills, move() updates and lift() clears. Reported
 * problems and crashes pile up in two lists until they are taken.
 */
#include "support/driver.hpp"

#include "support/real_time.hpp"

#include <gtest/gtest.h>

namespace support {
namespace {

using namespace engine;

Folders foldersFor(const DriverOptions& options, const TempFolder& scratch) {
    const auto documents = options.documents.empty() ? scratch / "documents" : options.documents;
    std::filesystem::create_directories(documents);
    return {options.assets, documents};
}

// Wraps the device's audio in place. audio_ is initialised before engine_, so the ports handed to
// the engine already hold the recorder; the reference lasts as long as that pointer keeps it.
RecordingAudio& record(std::unique_ptr<Audio>& audio, const std::filesystem::path& assets) {
    audio = std::make_unique<RecordingAudio>(std::move(audio), assets);
    return static_cast<RecordingAudio&>(*audio);
}

} // namespace

Driver::Driver(const DriverOptions& options)
    : system_(foldersFor(options, scratch_)),
      devices_({.size = options.window, .offscreen = !options.onDisplay}, platform::Speakers::off),
      audio_(record(devices_.audio, options.assets)),
      engine_(devices_.ports(system_)),
      scope_(engine_.scheduler) {
    system_.facts = options.device;
    system_.virtualClock = [this] { return engine_.scheduler.now(); };
    scope_.on(engine_.diagnostics.problem, [this](const std::string& what) { problems_.push_back(what); });
    scope_.on(engine_.diagnostics.crash, [this](const std::string& what) { crashes_.push_back(what); });
    devices_.http->loadNow();
}

// Crashes that a test has taken are no longer in the list, so only unclaimed ones fail it.
Driver::~Driver() {
    for (const std::string& crash : crashes_)
        ADD_FAILURE() << "An exception reached the event loop: " << crash;
}

void Driver::advance(Duration time) {
    // The 1us margin stops a rounding remainder from becoming an extra frame. 40 ms gives two full
    // frames and one of about 6.67 ms; zero still gives one empty tick.
    for (; time > frameTime + 1us; time -= frameTime)
        tick(frameTime);
    tick(time);
}

void Driver::tick(Duration step) {
    audio_.advance(step);
    engine_.advance(step);
}

void Driver::awaitReplies() {
    const Http& http = *devices_.http;
    const auto settled = [&] {
        if (http.pendingCount() > 0)
            tick(0ms);
        // Counted again after the tick, since handling a reply can send another request.
        return http.pendingCount() == 0;
    };
    if (!eventually(settled))
        ADD_FAILURE() << http.pendingCount() << " HTTP requests are still without a reply";
}

// The condition is tested before each frame, so one that already holds costs no time, and once
// more after the last.
bool Driver::advanceUntil(const std::function<bool()>& condition, Duration limit) {
    for (; limit > 0ms && !condition(); limit -= frameTime)
        advance();
    return condition();
}

void Driver::press(Vec2 at, TouchId finger) {
    engine_.handle(Touch{TouchPhase::began, finger, fingers_[finger] = at});
}

// The finger must be down: at() throws std::out_of_range for one that was never pressed or has
// been lifted.
void Driver::move(Vec2 to, TouchId finger) {
    engine_.handle(Touch{TouchPhase::moved, finger, fingers_.at(finger) = to});
}

void Driver::lift(TouchId finger) {
    engine_.handle(Touch{TouchPhase::ended, finger, fingers_.at(finger)});
    fingers_.erase(finger);
}

void Driver::tap(Vec2 at) {
    press(at);
    advance();
    lift();
}

void Driver::slide(Vec2 to, Duration time, TouchId finger) {
    const Vec2 from = fingers_.at(finger);
    const int steps = std::max(1, static_cast<int>(std::round(time / frameTime)));
    for (int step = 1; step <= steps; ++step) {
        // Each point is worked out from the start, so rounding does not add up and the last step
        // lands on the target. 100 ms makes 6 steps, the third of them halfway.
        move(from + (to - from) * step / steps, finger);
        advance();
    }
}

void Driver::drag(Vec2 from, Vec2 to, Duration time) {
    press(from);
    slide(to, time);
    lift();
}

void Driver::pressKey(const std::string& name, const KeyModifiers& modifiers) {
    engine_.handle(Key{name, KeyPhase::down, modifiers.shift, modifiers.control});
    engine_.handle(Key{name, KeyPhase::up, modifiers.shift, modifiers.control});
}

void Driver::resize(PixelSize size) {
    window().resize(size);
    stage().fitWindow();
}

void Driver::savePicture(const std::filesystem::path& file) {
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
    devices_.images->savePng(stage().capture(), file);
}

std::string Driver::makePicture(const std::string& fileName, const Bitmap& bitmap) {
    devices_.images->savePng(bitmap, scratch_ / fileName);
    return scratch_ / fileName;
}

} // namespace support
