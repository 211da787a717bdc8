#include "platform/mixer/mixer_device.hpp"

#include "platform/mixer/wav_mapping.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform::mixer {
namespace {

using engine::Callback;
using engine::Channel;
using engine::Duration;

constexpr int sampleRate = 44100;
constexpr int framesPerBuffer = 1024;

/// The mixer counts its voices from 0 and channels count from 1, which leaves this one over.
constexpr int asideVoice = 0;
constexpr int voiceCount = engine::Audio::channelCount + 1;

int mixerVolume(double volume) {
    return volume > 0 ? static_cast<int>(std::lround(std::min(volume, 1.0) * MIX_MAX_VOLUME)) : 0;
}

/// What the mixer reads itself, WAV and MP3 among them, in its own format; nothing for other files.
std::optional<std::vector<std::int16_t>> readByMixer(const std::filesystem::path& file) {
    SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
    if (!source)
        throw std::runtime_error("Cannot read " + file.string() + ": " + SDL_GetError());
    const std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)> chunk(Mix_LoadWAV_RW(source, SDL_TRUE),
                                                                 Mix_FreeChunk);
    if (!chunk)
        return std::nullopt;
    const auto* first = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    return std::vector<std::int16_t>(first, first + chunk->alen / sizeof(std::int16_t));
}

/// Samples in the mixer's own format: mapped from a file that already has it, or else decoded.
class MixerSound final : public engine::Sound {
public:
    explicit MixerSound(std::vector<std::int16_t> samples)
        : decoded_(std::move(samples)), samples_(decoded_) {}
    explicit MixerSound(WavMapping mapping) : mapped_(std::move(mapping)), samples_(mapped_->samples()) {}

    Duration length() const override { return engine::Seconds(samples_.size() / (2.0 * sampleRate)); }

    /// Points into this sound, which then counts as playing until `stopPlaying`.
    Mix_Chunk startPlaying(Duration start) {
        if (mapped_ && playing_++ == 0)
            mapped_->readIn();
        const double frame =
            std::clamp(engine::Seconds(start).count() * sampleRate, 0.0, samples_.size() / 2.0);
        const auto rest = samples_.subspan(2 * static_cast<std::size_t>(frame));
        return {.abuf = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(rest.data())),
                .alen = static_cast<Uint32>(rest.size_bytes()),
                .volume = MIX_MAX_VOLUME};
    }

    /// Once the mixer no longer reads it.
    void stopPlaying() {
        if (mapped_ && --playing_ == 0)
            mapped_->letGo();
    }

private:
    std::vector<std::int16_t> decoded_;
    std::optional<WavMapping> mapped_;
    std::span<const std::int16_t> samples_;
    int playing_ = 0;
};

/// Ends are found by asking the mixer in `poll`, so that none of this runs on the audio thread.
class MixerAudio final : public engine::Audio {
public:
    explicit MixerAudio(DecodeStereo others) : others_(std::move(others)) {}
    ~MixerAudio() override { Mix_HaltChannel(-1); }

    // The game's own sounds are in the mixer's format, and are mapped; others decode only what the mixer
    // cannot read, such as the sound of a film.
    std::shared_ptr<engine::Sound> load(const std::filesystem::path& file) override {
        if (auto sound = mapSound(file))
            return sound;
        auto samples = readByMixer(file);
        if (!samples)
            samples = others_(file, sampleRate);
        if (samples->empty())
            throw std::runtime_error("Cannot read " + file.string() + ": it is empty");
        return std::make_shared<MixerSound>(std::move(*samples));
    }

    std::optional<Channel> play(std::shared_ptr<engine::Sound> sound, engine::Playback playback) override {
        const auto channel = channelFor(playback);
        if (channel)
            start(*channel, std::move(sound), std::move(playback), {});
        return channel;
    }

    void playAside(std::shared_ptr<engine::Sound> sound, Duration from, Callback onEnd) override {
        start(asideVoice, std::move(sound), {.onEnd = std::move(onEnd)}, from);
    }

    void stop(Channel channel) override {
        if (isChannel(channel))
            release(channel);
    }

    void setVolume(Channel channel, double volume) override {
        if (isChannel(channel))
            Mix_Volume(channel, mixerVolume(volume));
    }

    bool isPlaying(Channel channel) const override { return isChannel(channel) && Mix_Playing(channel) != 0; }

    // The mixer decodes as it plays and leaves out an MP3's encoder delay and padding, so that a long piece
    // starts at once and its loop closes to the sample.
    bool playStream(const std::filesystem::path& file, Duration fadeIn) override {
        Music music(Mix_LoadMUS_RW(SDL_RWFromFile(file.c_str(), "rb"), SDL_TRUE), Mix_FreeMusic);
        if (!music)
            throw std::runtime_error("Cannot read " + file.string() + ": " + Mix_GetError());
        stream_ = std::move(music);
        const bool started = Mix_FadeInMusic(stream_.get(), -1, static_cast<int>(fadeIn.count())) == 0;
        if (paused_)
            Mix_PauseMusic();
        return started;
    }

    void stopStream() override { stream_.reset(); }

    void setPaused(bool paused) override {
        paused_ = paused;
        if (paused) {
            Mix_Pause(-1);
            Mix_PauseMusic();
        } else {
            Mix_Resume(-1);
            Mix_ResumeMusic();
        }
    }

    std::vector<Callback> poll() override {
        for (int voice = 0; voice < voiceCount; ++voice)
            if (voices_[voice].sound && Mix_Playing(voice) == 0)
                release(voice);
        return std::exchange(due_, {});
    }

    bool awaitsEnds() const override {
        return !due_.empty() ||
               std::ranges::any_of(voices_, [](const Voice& voice) { return bool(voice.onEnd); });
    }

private:
    using Music = std::unique_ptr<Mix_Music, void (*)(Mix_Music*)>;

    struct Voice {
        std::shared_ptr<engine::Sound> sound; ///< Kept for as long as the audio thread reads it.
        Mix_Chunk chunk{};
        Callback onEnd;
    };

    /// A sound with nothing left to play ends at the next `poll`.
    void start(int index, std::shared_ptr<engine::Sound> sound, engine::Playback playback, Duration from) {
        release(index);
        if (!sound)
            return;
        Voice& voice = voices_[index];
        voice = {sound, dynamic_cast<MixerSound&>(*sound).startPlaying(from), std::move(playback.onEnd)};
        Mix_Volume(index, mixerVolume(playback.volume));
        Mix_PlayChannel(index, &voice.chunk, playback.loop ? -1 : 0);
        if (paused_)
            Mix_Pause(index);
    }

    void release(int voice) {
        Mix_HaltChannel(voice);
        auto ended = std::exchange(voices_[voice], {});
        if (ended.sound)
            dynamic_cast<MixerSound&>(*ended.sound).stopPlaying();
        if (ended.onEnd)
            due_.push_back(std::move(ended.onEnd));
    }

    DecodeStereo others_;
    std::array<Voice, voiceCount> voices_;
    Music stream_{nullptr, Mix_FreeMusic};
    std::vector<Callback> due_;
    bool paused_ = false;
};

} // namespace

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    constexpr int noChanges = 0; // Sounds are decoded to this very format; SDL adapts the mix to the card.
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, 2, framesPerBuffer, nullptr, noChanges) == 0) {
        Mix_AllocateChannels(voiceCount);
        return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

void closeDevice() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<engine::Sound> mapSound(const std::filesystem::path& file) {
    if (auto mapping = WavMapping::open(file, sampleRate))
        return std::make_shared<MixerSound>(std::move(*mapping));
    return nullptr;
}

std::unique_ptr<engine::Audio> makeMixerAudio(DecodeStereo others) {
    return std::make_unique<MixerAudio>(std::move(others));
}

} // namespace platform::mixer
