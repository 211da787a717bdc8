#pragma once

#include "engine/ports/http.hpp"

#include <memory>

namespace platform {

inline constexpr std::size_t largestHttpReply = 8 << 20;

/// Speaks HTTP and verified HTTPS. A redirect is a reply like any other: following it could carry a
/// password to another host.
///
/// The client is a library of its own, for libcurl brings some forty others that would add a tenth to the
/// time the game takes to show its first frame. It is loaded beside the event thread, at the first request
/// unless held; requests wait for it.
class HttpLibrary : public engine::Http {
public:
    /// Until `load`, requests wait and the library stays unloaded.
    virtual void hold() = 0;
    /// Starts loading it, if it is not loading yet.
    virtual void load() = 0;
    /// Loads it and waits, for a program on a virtual clock, whose requests must be on their way within a
    /// tick as they are in a player's game.
    virtual void loadNow() = 0;
};

std::unique_ptr<HttpLibrary> makeHttp();

} // namespace platform
