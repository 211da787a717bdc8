#include "platform/mixer_audio.hpp"

#include "platform/av_library.hpp"
#include "platform/mixer/mixer_module.hpp"
#include "platform/own_library.hpp"
#include "platform/side_thread.hpp"

#include <SDL.h>

#include <atomic>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

using engine::Callback;
using engine::Channel;
using engine::Duration;

/// One mixer for the process, as SDL's audio is one.
std::atomic<bool> mixerInUse = false;

/// SDL's audio and the mixer, open on a sound card or else on the driver that only keeps time. The mixer
/// is a library of its own, for SDL_mixer brings a dozen others, a synthesiser and its sound server among
/// them, that take a few milliseconds to map; and finding that there is no card takes a tenth of a second.
/// So both are done beside the rest of the start, and the mixer's first use waits for them. SDL's settings
/// are not for two threads: make the window, which sets some, first. That thread only reads them; the driver
/// that keeps time is named, and opened, on the thread that uses the mixer.
class Device {
public:
    explicit Device(Speakers speakers) {
        if (mixerInUse.exchange(true))
            throw std::logic_error("The mixer is already in use");
        if (speakers == Speakers::off)
            return;
        opening_.emplace("opening sound", [this] { openOnCard(); });
    }

    ~Device() {
        if (isOpen())
            module_->close();
        if (silent_)
            SDL_ResetHint(SDL_HINT_AUDIODRIVER); // Once SDL's audio thread, which reads settings, has ended.
        mixerInUse = false;
    }

    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// Waits until the mixer is open. Throws what kept it from opening, each time.
    const mixer::Module& await() {
        opening_.reset(); // Once it has ended.
        if (!open_ && !failure_) {
            try {
                const mixer::Module& module = loaded();
                silent_ = true;
                SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
                if (!module.open())
                    throw std::runtime_error(std::string("Cannot start the mixer: ") + SDL_GetError());
                open_ = true;
            } catch (const std::runtime_error&) {
                failure_ = std::current_exception();
            }
        }
        if (failure_)
            std::rethrow_exception(failure_);
        return *module_;
    }

    /// Waits, and says whether it opened.
    bool isOpen() noexcept {
        try {
            await();
            return true;
        } catch (...) {
            return false;
        }
    }

private:
    const mixer::Module& loaded() {
        if (!module_)
            module_ = reinterpret_cast<decltype(&quilloMixerModule)>(entryOfOwnLibrary(
                "libquillo-mixer.so", QUILLO_MIXER_MODULE, "quilloMixerModule", "Cannot start the mixer"))();
        return *module_;
    }

    /// Where the library cannot be loaded, the thread that uses the mixer meets the same failure.
    void openOnCard() noexcept {
        try {
            open_ = loaded().open();
        } catch (const std::runtime_error&) {
        }
    }

    std::optional<SideThread> opening_;
    const mixer::Module* module_ = nullptr; ///< Set by the opening thread, read after it has ended.
    bool open_ = false;                     ///< Likewise, at first.
    bool silent_ = false;                   ///< Whether the driver that keeps time was asked for.
    std::exception_ptr failure_;
};

/// Hands every call to the mixer once it is open.
class LateAudio final : public engine::Audio {
public:
    explicit LateAudio(Speakers speakers) : device_(speakers) {}

    std::shared_ptr<engine::Sound> load(const std::filesystem::path& file) override {
        return mixer().load(file);
    }

    std::optional<Channel> play(std::shared_ptr<engine::Sound> sound, engine::Playback playback) override {
        return mixer().play(std::move(sound), std::move(playback));
    }

    void playAside(std::shared_ptr<engine::Sound> sound, Duration from, Callback onEnd) override {
        mixer().playAside(std::move(sound), from, std::move(onEnd));
    }

    void stop(Channel channel) override { mixer().stop(channel); }
    void setVolume(Channel channel, double volume) override { mixer().setVolume(channel, volume); }
    bool isPlaying(Channel channel) const override { return mixer().isPlaying(channel); }

    bool playStream(const std::filesystem::path& file, Duration fadeIn) override {
        return mixer().playStream(file, fadeIn);
    }

    void stopStream() override { mixer().stopStream(); }
    void setPaused(bool paused) override { mixer().setPaused(paused); }
    std::vector<Callback> poll() override { return mixer().poll(); }

    // Until it is open, nothing plays.
    bool awaitsEnds() const override { return mixer_ && mixer_->awaitsEnds(); }

private:
    // Waiting for it to open changes nothing that callers see.
    engine::Audio& mixer() const {
        if (!mixer_)
            mixer_ = device_.await().makeAudio([this](const std::filesystem::path& file, int rate) {
                return films_.decodeStereo(file, rate);
            });
        return *mixer_;
    }

    mutable Device device_;
    mutable AvLibrary films_;
    mutable std::unique_ptr<engine::Audio> mixer_; // Gone before the device closes.
};

} // namespace

std::unique_ptr<engine::Audio> makeAudio(Speakers speakers) {
    return std::make_unique<LateAudio>(speakers);
}

} // namespace platform
