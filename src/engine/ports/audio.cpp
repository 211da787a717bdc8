/*
 * Chooses the channel for a new sound; a named one is given even when busy, since its sound gets
 * replaced.
 */
#include "engine/ports/audio.hpp"

namespace engine {

std::optional<Channel> Audio::channelFor(const Playback& playback) const {
    if (playback.channel)
        return isChannel(*playback.channel) ? playback.channel : std::nullopt;
    // With 32 and 31 busy this gives 30.
    for (Channel channel = channelCount; channel >= 1; --channel)
        if (!isPlaying(channel))
            return channel;
    return std::nullopt;
}

} // namespace engine
