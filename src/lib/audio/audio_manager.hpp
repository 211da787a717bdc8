#pragma once

#include "engine/core/diagnostics.hpp"
#include "engine/ports/audio.hpp"
#include "engine/ports/system.hpp"

#include <map>
#include <string>

namespace quillo {

class Logger;

/// The one way the app plays sound: cached effects and one looping piece of music, each behind a switch.
/// Paths are resource names, such as "assets/sounds/finale.mp3". What fails is logged on "audio".
class AudioManager {
public:
    using Channel = engine::Channel;

    AudioManager(engine::Audio& audio, engine::Folders folders, Logger& logger)
        : audio_(audio), folders_(std::move(folders)), logger_(logger) {}

    /// Sounds begin switched on and music off. What already plays goes on.
    void enableSounds(bool enabled) { soundsEnabled_ = enabled; }
    void enableMusic(bool enabled) { musicEnabled_ = enabled; }

    /// Preloads. Null when the sound was cached already, or cannot be loaded.
    std::shared_ptr<engine::Sound> loadSound(const std::string& path);

    /// Looks in the cache only.
    std::shared_ptr<engine::Sound> getSound(const std::string& path) const;

    /// Replaces what plays on the channel, or takes a free one. Nothing when the sound does not play.
    std::optional<Channel> playSound(const std::string& path, double volume = 1,
                                     std::optional<Channel> channel = {}, bool loop = false);
    std::optional<Channel> playSoundLoop(const std::string& path, double volume = 1,
                                         std::optional<Channel> channel = {});
    void stopSound(std::optional<Channel> channel);

    /// Leaves the music running when it is this piece already.
    void playMusic(const std::string& path);
    void stopMusic();

    /// Plays one sound at a time beside the channels, whatever the switch says.
    void playSoundMedia(const std::string& path, const std::string& key);

    /// Nothing for a key that was never played.
    std::optional<bool> isMediaPlaying(const std::string& key) const;

    /// Hears every sound and piece of music asked for, and whether it could be loaded.
    std::function<void(const engine::Lookup&)> asked;

private:
    std::shared_ptr<engine::Sound> readSound(const std::string& path);

    engine::Audio& audio_;
    engine::Folders folders_;
    Logger& logger_;
    bool soundsEnabled_ = true;
    bool musicEnabled_ = false;
    std::map<std::string, std::shared_ptr<engine::Sound>> sounds_;
    std::optional<std::string> music_;
    std::map<std::string, std::shared_ptr<bool>> mediaMarks_;
};

} // namespace quillo
