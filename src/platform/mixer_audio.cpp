#include "platform/mixer_audio.hpp"

#include "platform/av_library.hpp"
#include "platform/mixer/mixer_module.hpp"
#include "platform/own_library.hpp"
#include "platform/side_thread.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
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

    /// Whether `await` would wait for the thread that opens the device.
    bool isOpening() const { return opening_ && !opening_->isDone(); }

    /// The library, which the opening thread loads first: this waits only for that. Null where it could not
    /// be loaded.
    const mixer::Module* library() const {
        if (opening_)
            libraryTried_.wait(false, std::memory_order_acquire);
        return module_;
    }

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
        const mixer::Module* module = nullptr;
        try {
            module = &loaded();
        } catch (const std::runtime_error&) {
        }
        libraryTried_.test_and_set(std::memory_order_release);
        libraryTried_.notify_all();
        if (module)
            open_ = module->open();
    }

    std::optional<SideThread> opening_;
    const mixer::Module* module_ = nullptr; ///< Set by the opening thread before `libraryTried_`.
    std::atomic_flag libraryTried_;
    bool open_ = false;   ///< Set by the opening thread, read after it has ended.
    bool silent_ = false; ///< Whether the driver that keeps time was asked for.
    std::exception_ptr failure_;
};

/// Throws, naming the file, unless it can be read and holds something.
void checkReadable(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    char first = 0;
    const ssize_t got = descriptor < 0 ? -1 : ::read(descriptor, &first, 1);
    const int error = errno;
    if (descriptor >= 0)
        ::close(descriptor);
    if (got < 0)
        throw std::runtime_error("Cannot read " + file.string() + ": " + std::strerror(error));
    if (got == 0)
        throw std::runtime_error("Cannot read " + file.string() + ": it is empty");
}

class LateAudio;

/// A sound that only the open mixer can read, asked for while the device opened: it is read once the device
/// is open, and until then known only to be readable.
struct HeldSound final : engine::Sound {
    HeldSound(const LateAudio& audio, std::filesystem::path file) : audio(audio), file(std::move(file)) {}
    Duration length() const override;

    const LateAudio& audio;
    std::filesystem::path file;
    std::shared_ptr<engine::Sound> read; ///< Null where the mixer could not read it.
};

/// Hands every call to the mixer once it is open. While the device still opens, what needs no answer from the
/// mixer (the stream, the pause, polling) is held, and handed on at the first call after; the game's own
/// sounds, in the mixer's format, are mapped meanwhile, and others are held.
class LateAudio final : public engine::Audio {
public:
    explicit LateAudio(Speakers speakers) : device_(speakers) {}

    std::shared_ptr<engine::Sound> load(const std::filesystem::path& file) override {
        if (isReady())
            return mixer().load(file);
        if (const mixer::Module* module = device_.library())
            if (auto sound = module->mapSound(file))
                return sound;
        checkReadable(file);
        auto held = std::make_shared<HeldSound>(*this, file);
        heldSounds_.push_back(held);
        return held;
    }

    // A held sound that the mixer could not read plays nowhere.
    std::optional<Channel> play(std::shared_ptr<engine::Sound> sound, engine::Playback playback) override {
        if (sound = readIn(std::move(sound)); !sound)
            return std::nullopt;
        return mixer().play(std::move(sound), std::move(playback));
    }

    void playAside(std::shared_ptr<engine::Sound> sound, Duration from, Callback onEnd) override {
        const bool stops = sound == nullptr;
        sound = readIn(std::move(sound));
        if (!stops && !sound) { // Of a held sound that the mixer could not read, which ends at once.
            mixer().playAside(nullptr, from, {});
            if (onEnd)
                due_.push_back(std::move(onEnd));
            return;
        }
        mixer().playAside(std::move(sound), from, std::move(onEnd));
    }

    void stop(Channel channel) override { mixer().stop(channel); }
    void setVolume(Channel channel, double volume) override { mixer().setVolume(channel, volume); }
    bool isPlaying(Channel channel) const override { return mixer().isPlaying(channel); }

    // A held stream is only known to be readable: one that the mixer then cannot read plays nothing.
    bool playStream(const std::filesystem::path& file, Duration fadeIn) override {
        if (isReady())
            return mixer().playStream(file, fadeIn);
        checkReadable(file);
        held_ = HeldStream{file, fadeIn};
        return true;
    }

    void stopStream() override {
        held_.reset();
        if (isReady())
            mixer().stopStream();
    }

    void setPaused(bool paused) override {
        paused_ = paused;
        if (isReady())
            mixer().setPaused(paused);
    }

    // Until it is open, nothing plays, and nothing falls due.
    std::vector<Callback> poll() override {
        if (!isReady())
            return {};
        auto due = mixer().poll();
        due.insert(due.end(), std::make_move_iterator(due_.begin()), std::make_move_iterator(due_.end()));
        due_.clear();
        return due;
    }

    // A held stream waits for a call once the device has opened.
    bool awaitsEnds() const override { return held_ || !due_.empty() || (mixer_ && mixer_->awaitsEnds()); }

    /// Once the device is open, and the held sounds read.
    void awaitDevice() const { mixer(); }

private:
    /// The mixer's own sound for a held one.
    std::shared_ptr<engine::Sound> readIn(std::shared_ptr<engine::Sound> sound) const {
        auto* held = dynamic_cast<HeldSound*>(sound.get());
        if (!held)
            return sound;
        awaitDevice();
        return held->read;
    }

    struct HeldStream {
        std::filesystem::path file;
        Duration fadeIn;
    };

    bool isReady() const { return mixer_ || !device_.isOpening(); }

    // Waiting for it to open changes nothing that callers see.
    engine::Audio& mixer() const {
        if (!mixer_) {
            const auto held = std::exchange(held_, std::nullopt); // Forgotten should the device fail.
            mixer_ = device_.await().makeAudio([this](const std::filesystem::path& file, int rate) {
                return films_.decodeStereo(file, rate);
            });
            for (const auto& waiting : std::exchange(heldSounds_, {}))
                if (const auto sound = waiting.lock())
                    try {
                        sound->read = mixer_->load(sound->file);
                    } catch (const std::runtime_error&) {
                    }
            if (paused_)
                mixer_->setPaused(true);
            if (held)
                try {
                    mixer_->playStream(held->file, held->fadeIn);
                } catch (const std::runtime_error&) {
                }
        }
        return *mixer_;
    }

    mutable Device device_;
    mutable std::optional<HeldStream> held_;
    mutable std::vector<std::weak_ptr<HeldSound>> heldSounds_;
    std::vector<Callback> due_;
    bool paused_ = false;
    mutable AvLibrary films_;
    mutable std::unique_ptr<engine::Audio> mixer_; // Gone before the device closes.
};

Duration HeldSound::length() const {
    audio.awaitDevice();
    return read ? read->length() : Duration{};
}

} // namespace

std::unique_ptr<engine::Audio> makeAudio(Speakers speakers) {
    return std::make_unique<LateAudio>(speakers);
}

} // namespace platform
