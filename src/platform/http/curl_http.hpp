#pragma once

#include "engine/ports/http.hpp"

#include <memory>

namespace platform::http {

/// Speaks HTTP and verified HTTPS through libcurl.
std::unique_ptr<engine::Http> makeCurlHttp();

} // namespace platform::http
