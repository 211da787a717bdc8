#pragma once

#include "engine/ports/audio.hpp"

#include <map>
#include <string>

namespace support {

struct PlayedSound {
    std::string file; ///< From the assets folder, as "sounds/finale.mp3"; in full when it lies elsewhere.
    engine::Channel channel = 0; ///< 0 for a sound played aside.
    double volume = 1;
    bool loop = false;

    friend bool operator==(const PlayedSound&, const PlayedSound&) = default;
    friend std::ostream& operator<<(std::ostream& out, const PlayedSound& sound);
};

/// Passes everything on to a real mixer and takes notes. Its sounds end by the time given to `advance`,
/// whatever the mixer says, so that a test runs the same way at any speed.
class RecordingAudio final : public engine::Audio {
public:
    RecordingAudio(std::unique_ptr<engine::Audio> real, std::filesystem::path assets)
        : real_(std::move(real)), assets_(std::move(assets)) {}

    void advance(engine::Duration step);

    /// Every sound that was started, the oldest first.
    const std::vector<PlayedSound>& played() const { return played_; }
    std::vector<std::string> playedFiles() const;

    /// The sounds that have not ended, by channel.
    std::vector<PlayedSound> playing() const;

    /// The stream's file, and every file that was started as the stream.
    const std::optional<std::string>& stream() const { return stream_; }
    const std::vector<std::string>& streamed() const { return streamed_; }

    /// Empties `played` and `streamed`.
    void forget();

    std::shared_ptr<engine::Sound> load(const std::filesystem::path& file) override;
    std::optional<engine::Channel> play(std::shared_ptr<engine::Sound> sound,
                                        engine::Playback playback) override;
    void playAside(std::shared_ptr<engine::Sound> sound, engine::Duration from,
                   engine::Callback onEnd) override;
    void stop(engine::Channel channel) override;
    void setVolume(engine::Channel channel, double volume) override;
    bool isPlaying(engine::Channel channel) const override;
    bool playStream(const std::filesystem::path& file, engine::Duration fadeIn) override;
    void stopStream() override;
    void setPaused(bool paused) override;
    std::vector<engine::Callback> poll() override;
    bool awaitsEnds() const override;

private:
    struct Voice {
        PlayedSound sound;
        engine::Duration left;
        engine::Callback onEnd;
    };

    void begin(Voice voice);
    void end(engine::Channel channel);
    std::string nameOf(const std::filesystem::path& file) const;

    std::unique_ptr<engine::Audio> real_;
    std::filesystem::path assets_;
    std::map<engine::Channel, Voice> voices_;
    std::vector<engine::Callback> due_;
    std::vector<PlayedSound> played_;
    std::optional<std::string> stream_;
    std::vector<std::string> streamed_;
    bool paused_ = false;
};

} // namespace support
