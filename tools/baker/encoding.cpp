#include "baker/encoding.hpp"

#include "baker/ffmpeg.hpp"

#include <cstdint>

namespace baker {

namespace {

/// One MP3 frame, by which a loop is continued on either side. The encoder smears the step from and
/// to silence over that much.
constexpr std::size_t overlap = 1152;

std::string encode(const Samples& samples, const std::string& format, const Command& codec) {
    const MemoryFile in(bytesOf(samples)), out;
    run(ffmpegReading(in) + codec + writing(format, out));
    return out.content();
}

Samples withOverlap(const Samples& loop) {
    const std::size_t start = loop.size() - overlap % loop.size();
    Samples longer(loop.size() + 2 * overlap);
    for (std::size_t i = 0; i < longer.size(); ++i)
        longer[i] = loop[(start + i) % loop.size()];
    return longer;
}

std::uint16_t crc16(std::string_view bytes) {
    std::uint16_t crc = 0;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (crc & 1 ? 0xa001 : 0);
    }
    return crc;
}

/// The first frame tells decoders how many samples to drop at the start and at the end, in 12 bits each.
void hideOverlap(std::string& mp3) {
    constexpr std::size_t tagAt = 36, countsAt = 177, checksumAt = 190;
    if (mp3.size() < checksumAt + 2 || mp3.substr(tagAt, 4) != "Xing")
        throw std::runtime_error("ffmpeg wrote an MP3 that cannot loop");

    const auto store = [&](std::size_t at, int size, std::size_t value) {
        for (; size > 0; value >>= 8)
            mp3[at + --size] = static_cast<char>(value);
    };
    std::size_t counts = 0;
    for (const unsigned char byte : mp3.substr(countsAt, 3))
        counts = counts << 8 | byte;
    store(countsAt, 3, counts + (overlap << 12) + overlap);
    store(checksumAt, 2, crc16(mp3.substr(0, checksumAt)));
}

} // namespace

std::string encodeWav(const Samples& samples) {
    return encode(samples, "wav", {"-c:a", "pcm_s16le"});
}

std::string encodeMp3(const Samples& samples, bool loops) {
    const Command codec{"-c:a", "libmp3lame", "-q:a", "2", "-id3v2_version", "0"};
    if (!loops)
        return encode(samples, "mp3", codec);
    std::string mp3 = encode(withOverlap(samples), "mp3", codec);
    hideOverlap(mp3);
    return mp3;
}

} // namespace baker
