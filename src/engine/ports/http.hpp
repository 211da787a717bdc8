#pragma once

#include "engine/core/time.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    Duration timeout = 30s; ///< For the whole exchange, in real time.
};

enum class HttpFailure { timedOut, unreachable, tooLarge };

struct HttpResponse {
    std::optional<HttpFailure> failure; ///< Set when no whole reply came; an error status is a reply.
    int status = 0;
    std::string body;
};

/// Requests that never make the event thread wait.
class Http {
public:
    virtual ~Http() = default;

    /// `onReply` is called exactly once, through `poll`. Wrap it in `Scope::guard`.
    virtual void send(HttpRequest request, std::function<void(HttpResponse)> onReply) = 0;

    /// Requests whose reply `poll` has not handed out yet.
    virtual std::size_t pendingCount() const = 0;

    /// Moves the transfers on, and returns the replies that are complete for the event loop to run.
    virtual std::vector<Callback> poll() = 0;
};

/// Escapes every byte but letters, digits and "-._~", so that a value can stand anywhere in a URL.
std::string percentEncode(std::string_view value);

} // namespace engine
