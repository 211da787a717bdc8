#pragma once

#include "engine/ports/http.hpp"

#include <memory>

namespace platform::http {

/// What the HTTP client's library offers. Every client it makes must be gone before `release`.
struct Module {
    /// Readies libcurl and what it brings for clients; false when it cannot.
    bool (*prepare)();
    void (*release)();
    std::unique_ptr<engine::Http> (*makeHttp)();
};

} // namespace platform::http

/// The library's one entry, which the game finds by this name.
extern "C" const platform::http::Module* quilloHttpModule();
