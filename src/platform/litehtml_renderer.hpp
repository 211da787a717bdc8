#pragma once

#include "engine/ports/html_renderer.hpp"

#include <memory>

namespace platform {

/// Pages laid out by litehtml and drawn with Pango and Cairo. Pictures in a page are left out.
std::unique_ptr<engine::HtmlRenderer> makeHtmlRenderer();

} // namespace platform
