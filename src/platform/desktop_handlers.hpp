#pragma once

#include <string>

namespace platform {

/// Whether the desktop knows an installed program for "mailto:" addresses.
bool hasMailProgram();

/// Hands a URL to the desktop's program for it, and does not wait. False when nothing could be started.
bool openOnDesktop(std::string url);

} // namespace platform
