/*
 * Makes sound and film files for tests. WAV data is assembled in memory as nested chunks and
 * returned as a string, while films are drawn by the ffmpeg command, which must be on the path.
 */
#include "support/media.hpp"

#include <cstdlib>
#include <stdexcept>

namespace support {
namespace {

// Lowest byte first: 44100 is 0xAC44, so four bytes give 44 AC 00 00. A negative sample wraps on
// conversion, and its low two bytes are still its two's complement form.
std::string littleEndian(std::size_t value, int bytes) {
    std::string text;
    for (int i = 0; i < bytes; ++i)
        text += static_cast<char>(value >> 8 * i);
    return text;
}

std::string chunk(const std::string& name, const std::string& content) {
    // The size covers the content alone, not the eight bytes of name and size before it.
    return name + littleEndian(content.size(), 4) + content;
}

} // namespace

std::string wav(const std::vector<std::int16_t>& samples, int sampleRate) {
    const std::string pcmMono = littleEndian(1, 2) + littleEndian(1, 2);
    // After PCM and one channel come the sample rate, bytes per second, bytes per frame and bits
    // per sample; at 44100 Hz that is 88200 bytes per second.
    const std::string format = pcmMono + littleEndian(sampleRate, 4) + littleEndian(sampleRate * 2, 4) +
                               littleEndian(2, 2) + littleEndian(16, 2);
    std::string data;
    for (const std::int16_t sample : samples)
        data += littleEndian(sample, 2);
    return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", data));
}

std::string stereoWav(engine::Duration length, std::int16_t left, std::int16_t right) {
    const std::string pcmStereo = littleEndian(1, 2) + littleEndian(2, 2);
    const std::string format = pcmStereo + littleEndian(44100, 4) + littleEndian(44100 * 4, 4) +
                               littleEndian(4, 2) + littleEndian(16, 2);
    std::string data;
    // A fraction of a frame is dropped. 100 ms gives 4410 frames of four bytes, left before right.
    for (auto frame = static_cast<std::size_t>(length.count() * 44100 / 1000); frame > 0; --frame)
        data += littleEndian(static_cast<std::uint16_t>(left), 2) +
                littleEndian(static_cast<std::uint16_t>(right), 2);
    return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", data));
}

std::string steadyWav(engine::Duration length, std::int16_t level) {
    return wav(std::vector(static_cast<std::size_t>(length.count() * 44100 / 1000), level));
}

std::filesystem::path ffmpeg(const std::string& arguments, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    const std::string command = "ffmpeg -nostdin -v error -y " + arguments + " '" + file.string() + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("Failed: " + command);
    return file;
}

// Half a second of each colour at 10 frames a second, with 10 white pixels on either side of the
// 50-pixel picture. Naming bt709 in both the conversion and the stream's tag keeps decoded colours
// true, and -g 1 makes every frame a key frame, so a seek can land on any of them.
std::filesystem::path makeFilm(const std::filesystem::path& file, bool withSound) {
    const std::string pictures =
        "color=0xfe5047:s=50x36:r=10:d=0.5,format=rgb24[a];"
        "color=0x32b6a0:s=50x36:r=10:d=0.5,format=rgb24[b];"
        "[a][b]concat,pad=70:36:10:0:white,scale=out_color_matrix=bt709,format=yuv420p";
    return ffmpeg("-f lavfi -i '" + pictures + "' " + (withSound ? "-f lavfi -i sine=d=1 " : "") +
                      "-colorspace bt709 -crf 1 -g 1 -movflags +faststart",
                  file);
}

} // namespace support
