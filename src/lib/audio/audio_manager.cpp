/*
 * Plays effects from a cache of loaded sounds, one streamed piece of music, and keyed media sounds
 * that use neither the cache nor the music's state. An effect is loaded, looked up in the cache
 * and then given to the engine, while music is streamed from its file and remembered by path.
 * Runtime errors from loading or streaming are caught here and become a log line and an empty
 * result.
 */
#include "lib/audio/audio_manager.hpp"

#include "lib/utils/logger.hpp"

namespace quillo {
namespace {

constexpr std::string_view logChannel = "audio";
constexpr engine::Duration musicFadeIn{200};

} // namespace

std::shared_ptr<engine::Sound> AudioManager::loadSound(const std::string& path) {
    if (sounds_.contains(path))
        return nullptr;
    auto sound = readSound(path);
    // Only a loaded sound enters the cache, so a path that failed is read again at the next
    // request.
    if (sound)
        sounds_[path] = sound;
    return sound;
}

std::shared_ptr<engine::Sound> AudioManager::getSound(const std::string& path) const {
    const auto found = sounds_.find(path);
    return found == sounds_.end() ? nullptr : found->second;
}

std::optional<engine::Channel> AudioManager::playSound(const std::string& path, double volume,
                                                       std::optional<Channel> channel, bool loop) {
    if (!soundsEnabled_)
        return std::nullopt;
    // The result is ignored because it is null for a cached sound as well as for a failed one; the
    // look-up that follows tells the two apart.
    loadSound(path);
    if (const auto sound = getSound(path))
        if (const auto taken = audio_.play(sound, {.channel = channel, .volume = volume, .loop = loop}))
            return taken;
    logger_.print(logChannel, "Couldn't play sound for path", path);
    return std::nullopt;
}

std::optional<engine::Channel> AudioManager::playSoundLoop(const std::string& path, double volume,
                                                           std::optional<Channel> channel) {
    return playSound(path, volume, channel, true);
}

void AudioManager::stopSound(std::optional<Channel> channel) {
    if (channel)
        audio_.stop(*channel);
}

void AudioManager::playMusic(const std::string& path) {
    if (!musicEnabled_ || music_ == path)
        return;
    if (path.empty()) {
        logger_.print(logChannel, "Invalid music stream could not be loaded");
        return;
    }
    // The old piece stops before the new one is tried, so a failure leaves silence and `music_`
    // unset, and the same path can be asked for again.
    if (music_) {
        logger_.print(logChannel, "Music already playing; killing it.");
        stopMusic();
    }
    bool found = false;
    try {
        found = audio_.playStream(folders_.resource(path), musicFadeIn);
        if (found)
            music_ = path;
        else
            logger_.print(logChannel, "Could not play music stream", path);
    } catch (const std::runtime_error&) {
        logger_.print(logChannel, "Could not load music stream", path);
    }
    // Placed after the catch so that a failed stream is reported too, with `found` still false.
    if (asked)
        asked({.kind = "sound", .name = path, .found = found});
}

void AudioManager::stopMusic() {
    audio_.stopStream();
    music_.reset();
}

void AudioManager::playSoundMedia(const std::string& path, const std::string& key) {
    // Each playing has a mark of its own: the end of the sound that it replaces must not clear it.
    const auto sound = readSound(path);
    // The map and the callback share the mark, so the callback can still write to it after a later
    // playing has replaced the map's entry. A sound that failed to load starts as false, which
    // reads as not playing rather than as an unknown key.
    const auto mark = mediaMarks_[key] = std::make_shared<bool>(sound != nullptr);
    audio_.playAside(sound, {}, [mark] { *mark = false; });
}

std::optional<bool> AudioManager::isMediaPlaying(const std::string& key) const {
    const auto found = mediaMarks_.find(key);
    return found == mediaMarks_.end() ? std::nullopt : std::optional(*found->second);
}

std::shared_ptr<engine::Sound> AudioManager::readSound(const std::string& path) {
    if (path.empty()) {
        logger_.print(logChannel, "Invailid sound could not be loaded");
        return nullptr;
    }
    std::shared_ptr<engine::Sound> sound;
    try {
        sound = audio_.load(folders_.resource(path));
    } catch (const std::runtime_error&) {
        logger_.print(logChannel, "Error loading sound at path", path);
    }
    if (asked)
        asked({.kind = "sound", .name = path, .found = sound != nullptr});
    return sound;
}

} // namespace quillo
