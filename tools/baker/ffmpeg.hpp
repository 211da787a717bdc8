#pragma once

#include "baker/process.hpp"
#include "baker/samples.hpp"

namespace baker {

/// The start of an ffmpeg command whose first input is a file of raw `Samples`.
inline Command ffmpegReading(const MemoryFile& samples) {
    return {"ffmpeg", "-v", "error", "-y",          "-f", "f32le", "-ar", std::to_string(sampleRate),
            "-ac",    "2",  "-i",    samples.path()};
}

/// Its end. The same input gives the same bytes.
inline Command writing(const std::string& format, const MemoryFile& file) {
    return {"-fflags", "+bitexact", "-flags", "+bitexact", "-f", format, file.path()};
}

} // namespace baker
