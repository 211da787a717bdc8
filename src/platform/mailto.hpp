#pragma once

#include "engine/ports/system.hpp"

namespace platform {

/// Such a URL carries plain text only: an HTML body keeps its words, its line breaks and, in brackets, the
/// addresses of its links.
std::string mailtoUrl(const engine::Mail& mail);

} // namespace platform
