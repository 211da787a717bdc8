/*
 * Wraps a real mixer and keeps its own account of which sound is on which channel and how long it
 * has left. A started sound passes through `begin`, which records it and clears its channel, and
 * goes to the mixer only after that. Whatever finishes a sound (time, a stop, a replacement) leads
 * to `end`, which queues its callback for `poll` to hand over. The mixer is given no callbacks, so
 * its own timing cannot affect a test.
 */
#include "support/recording_audio.hpp"

#include <algorithm>
#include <utility>

namespace support {
namespace {

using engine::Callback;
using engine::Channel;
using engine::Duration;

// The account files the sound played aside under this channel, so `end` has to tell it from the
// others.
constexpr Channel aside = 0;

// Joins the mixer's sound to the name used in the notes. `play` and `playAside` cast to this type
// by reference, so a sound that did not come from `load` throws std::bad_cast.
struct NamedSound final : engine::Sound {
    NamedSound(std::shared_ptr<Sound> real, std::string name)
        : real(std::move(real)), name(std::move(name)) {}
    Duration length() const override { return real->length(); }

    std::shared_ptr<Sound> real;
    std::string name;
};

} // namespace

std::ostream& operator<<(std::ostream& out, const PlayedSound& sound) {
    return out << sound.file << " on channel " << sound.channel << " at volume " << sound.volume
               << (sound.loop ? ", looping" : "");
}

void RecordingAudio::advance(Duration step) {
    if (paused_)
        return;
    // `playing` returns a copy, which lets `end` take voices out of the map during the loop. A
    // sound with 300 ms left that is given a step of 500 ms falls to -200 ms and ends; a looping
    // one loses no time.
    for (const PlayedSound& sound : playing())
        if (!sound.loop && (voices_.at(sound.channel).left -= step) <= Duration::zero())
            end(sound.channel);
}

std::vector<std::string> RecordingAudio::playedFiles() const {
    std::vector<std::string> files;
    files.reserve(played_.size());
    for (const PlayedSound& sound : played_)
        files.push_back(sound.file);
    return files;
}

std::vector<PlayedSound> RecordingAudio::playing() const {
    std::vector<PlayedSound> sounds;
    sounds.reserve(voices_.size());
    for (const auto& [channel, voice] : voices_)
        sounds.push_back(voice.sound);
    return sounds;
}

void RecordingAudio::forget() {
    played_.clear();
    streamed_.clear();
}

std::shared_ptr<engine::Sound> RecordingAudio::load(const std::filesystem::path& file) {
    return std::make_shared<NamedSound>(real_->load(file), nameOf(file));
}

std::optional<Channel> RecordingAudio::play(std::shared_ptr<engine::Sound> sound, engine::Playback playback) {
    const auto channel = channelFor(playback);
    if (!channel)
        return std::nullopt;
    const auto& named = dynamic_cast<const NamedSound&>(*sound);
    // This must come before the mixer's `play`, because `begin` stops whatever holds the channel
    // and would otherwise silence the new sound.
    begin(
        {{named.name, *channel, playback.volume, playback.loop}, named.length(), std::move(playback.onEnd)});
    // The channel chosen above is passed on explicitly, so that the mixer and the notes agree on
    // it.
    return real_->play(named.real, {.channel = channel, .volume = playback.volume, .loop = playback.loop});
}

void RecordingAudio::playAside(std::shared_ptr<engine::Sound> sound, Duration from, Callback onEnd) {
    if (!sound)
        return end(aside);
    const auto& named = dynamic_cast<const NamedSound&>(*sound);
    begin({{named.name, aside}, named.length() - from, std::move(onEnd)});
    real_->playAside(named.real, from, {});
}

void RecordingAudio::stop(Channel channel) {
    if (isChannel(channel))
        end(channel);
}

void RecordingAudio::setVolume(Channel channel, double volume) {
    // Changes the running voice only; `played_` keeps the volume at which the sound started.
    if (isPlaying(channel))
        voices_.at(channel).sound.volume = volume;
    real_->setVolume(channel, volume);
}

bool RecordingAudio::isPlaying(Channel channel) const {
    return isChannel(channel) && voices_.contains(channel);
}

bool RecordingAudio::playStream(const std::filesystem::path& file, Duration fadeIn) {
    const bool started = real_->playStream(file, fadeIn);
    // The old stream is forgotten even when the new one fails to start.
    stream_.reset();
    if (started)
        stream_ = streamed_.emplace_back(nameOf(file));
    return started;
}

void RecordingAudio::stopStream() {
    real_->stopStream();
    stream_.reset();
}

void RecordingAudio::setPaused(bool paused) {
    real_->setPaused(paused);
    paused_ = paused;
}

std::vector<Callback> RecordingAudio::poll() {
    // Leaves the queue empty, so each callback is handed out once.
    return std::exchange(due_, {});
}

bool RecordingAudio::awaitsEnds() const {
    return !due_.empty() ||
           std::ranges::any_of(voices_, [](const auto& voice) { return bool(voice.second.onEnd); });
}

void RecordingAudio::begin(Voice voice) {
    // The note in `played_` is a copy, which survives the end of the voice.
    const Channel channel = played_.emplace_back(voice.sound).channel;
    end(channel);
    voices_[channel] = std::move(voice);
}

void RecordingAudio::end(Channel channel) {
    if (channel == aside)
        real_->playAside(nullptr, {}, {});
    else
        real_->stop(channel);
    // The voice leaves the map before its callback is queued. A channel without a voice, or a
    // voice without a callback, queues nothing.
    if (auto voice = voices_.extract(channel); voice && voice.mapped().onEnd)
        due_.push_back(std::move(voice.mapped().onEnd));
}

std::string RecordingAudio::nameOf(const std::filesystem::path& file) const {
    // Compares the paths as text, without touching the disk. With assets in "/a",
    // "/a/sounds/x.mp3" becomes "sounds/x.mp3", while "/b/x.mp3" gives "../b/x.mp3" and is
    // therefore named in full.
    const std::string relative = file.lexically_relative(assets_);
    return relative.empty() || relative.starts_with("..") ? file.string() : relative;
}

} // namespace support
