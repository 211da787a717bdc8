#pragma once

#include "engine/ports/http.hpp"

#include <memory>

namespace platform {

inline constexpr std::size_t largestHttpReply = 8 << 20;

/// Speaks HTTP and verified HTTPS. A redirect is a reply like any other: following it could carry a
/// password to another host.
std::unique_ptr<engine::Http> makeHttp();

} // namespace platform
