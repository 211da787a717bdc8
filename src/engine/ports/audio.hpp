#pragma once

#include "engine/core/time.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

/// A sound decoded into memory. Must not outlive the `Audio` that it came from.
class Sound {
public:
    virtual ~Sound() = default;
    virtual Duration length() const = 0;
};

/// A mixer channel, from 1 to `Audio::channelCount`.
using Channel = int;

struct Playback {
    std::optional<Channel> channel; ///< Replaces what plays there; any free channel when absent.
    double volume = 1;
    bool loop = false;
    Callback onEnd; ///< Also when the sound was stopped or replaced.
};

/// Sound effects on channels, and one stream beside them. Without a sound device all of this works,
/// in silence.
class Audio {
public:
    static constexpr int channelCount = 32;

    virtual ~Audio() = default;

    /// Throws a `std::runtime_error` for a missing or broken file. Of a film, this loads the sound track. A
    /// sound device that is still opening does not hold the caller up: a sound that only it can read is read
    /// once it has opened, and until then only a file that cannot be read throws.
    virtual std::shared_ptr<Sound> load(const std::filesystem::path& file) = 0;

    /// Nothing when no channel is free, or there is no such channel.
    virtual std::optional<Channel> play(std::shared_ptr<Sound> sound, Playback playback) = 0;

    /// Plays on a voice of its own, beside the channels, replacing what played there: for a film's sound
    /// and the like. Begins `from` into the sound. Null stops it.
    virtual void playAside(std::shared_ptr<Sound> sound, Duration from, Callback onEnd) = 0;

    virtual void stop(Channel channel) = 0;
    virtual void setVolume(Channel channel, double volume) = 0;
    virtual bool isPlaying(Channel channel) const = 0;

    /// Replaces the stream by a file that loops without a gap. Throws for a missing or broken file;
    /// false when the file is sound but would not start. A sound device that is still opening does not hold
    /// the caller up: the stream waits for it, and until then only a file that cannot be read throws.
    virtual bool playStream(const std::filesystem::path& file, Duration fadeIn) = 0;
    virtual void stopStream() = 0;

    /// Holds everything where it is, for as long as the app is suspended.
    virtual void setPaused(bool paused) = 0;

    /// The `onEnd` callbacks that have fallen due, for the event loop to run.
    virtual std::vector<Callback> poll() = 0;

    /// Whether a sound with an `onEnd` still plays, its callback waits, or a stream waits for the device: the
    /// loop must keep polling.
    virtual bool awaitsEnds() const = 0;

protected:
    static bool isChannel(Channel channel) { return channel >= 1 && channel <= channelCount; }

    /// The channel asked for, or else the highest free one. Callers that name their channel name low ones,
    /// and so do not cut off a sound that merely took a free one.
    std::optional<Channel> channelFor(const Playback& playback) const;
};

} // namespace engine
