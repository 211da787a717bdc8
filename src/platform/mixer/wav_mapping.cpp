/*
 * Maps a WAV file into memory and finds the samples in it without copying them. `open` maps the
 * whole file, `pcmIn` walks its chunks and accepts only 16-bit stereo PCM at the wanted rate, and
 * the resulting object holds the mapping until it is destroyed. `readIn` and `letGo` bring its
 * pages into memory and drop them again, while the addresses of the samples stay the same.
 */
#include "platform/mixer/wav_mapping.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <bit>
#include <cstring>
#include <string_view>
#include <utility>

namespace platform::mixer {
namespace {

// Starts from the last byte, so that each shift moves the higher bytes up: 44 AC 00 00 gives
// 0xAC44, which is 44100.
std::uint32_t littleEndian(const std::uint8_t* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

/// Where the samples lie in the bytes of a WAV file of exactly this format; nothing for any other.
std::optional<std::span<const std::uint8_t>> pcmIn(std::span<const std::uint8_t> file, int sampleRate) {
    const auto is = [&](std::size_t at, std::string_view id) {
        return at + id.size() <= file.size() && std::memcmp(file.data() + at, id.data(), id.size()) == 0;
    };
    if (!is(0, "RIFF") || !is(8, "WAVE"))
        return std::nullopt;
    // Set by the format chunk, which must come before the samples: a data chunk met first is
    // refused.
    bool formatFits = false;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::size_t size = littleEndian(file.data() + at + 4, 4);
        const std::size_t body = at + 8;
        // The subtraction cannot wrap, for the loop's condition keeps `body` within the file.
        if (size > file.size() - body)
            return std::nullopt;
        if (is(at, "fmt ") && size >= 16) {
            const std::uint8_t* format = file.data() + body;
            constexpr std::uint32_t pcm = 1, stereo = 2, bits = 16;
            formatFits = littleEndian(format, 2) == pcm && littleEndian(format + 2, 2) == stereo &&
                         littleEndian(format + 4, 4) == static_cast<std::uint32_t>(sampleRate) &&
                         littleEndian(format + 14, 2) == bits;
        } else if (is(at, "data")) {
            // The mixer reads whole samples, in place: they must start on an even byte.
            if (!formatFits || body % 2 != 0 || size % 4 != 0 || size == 0)
                return std::nullopt;
            return file.subspan(body, size);
        }
        // Chunks are padded to an even length that their size leaves out: one of 5 bytes at 12 has
        // its body at 20, and the next starts at 26.
        at = body + size + size % 2;
    }
    return std::nullopt;
}

} // namespace

std::optional<WavMapping> WavMapping::open(const std::filesystem::path& file, int sampleRate) {
    static_assert(std::endian::native == std::endian::little, "WAV samples are little-endian");
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    std::error_code failed;
    const auto size = std::filesystem::file_size(file, failed);
    // Private and writable, so that a stray write could only ever change this process's copy.
    void* mapped = failed || size == 0
                       ? MAP_FAILED
                       : mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, descriptor, 0);
    ::close(descriptor);
    // The mapping holds on to the file by itself, so the descriptor is already closed on either
    // path.
    if (mapped == MAP_FAILED)
        return std::nullopt;

    const auto pcm = pcmIn({static_cast<const std::uint8_t*>(mapped), size}, sampleRate);
    if (!pcm) {
        munmap(mapped, size);
        return std::nullopt;
    }
    WavMapping mapping(
        mapped, size,
        {reinterpret_cast<const std::int16_t*>(pcm->data()), pcm->size() / sizeof(std::int16_t)});
    mapping.letGo(); // Reading the header brought its first page in.
    return mapping;
}

// The source is left with a null pointer, so that its destructor unmaps nothing and the pages are
// released once.
WavMapping::WavMapping(WavMapping&& other) noexcept
    : mapped_(std::exchange(other.mapped_, nullptr)), size_(other.size_), samples_(other.samples_) {}

WavMapping::~WavMapping() {
    if (mapped_)
        munmap(mapped_, size_);
}

void WavMapping::readIn() const {
    const long page = sysconf(_SC_PAGESIZE);
    madvise(mapped_, size_, MADV_WILLNEED);
    // The advice only asks for the pages; touching a byte in each makes sure of them, and
    // `volatile` keeps the compiler from dropping the reads. With pages of 4096 bytes, a file of
    // 10000 is touched at 0, 4096 and 8192.
    volatile std::uint8_t sum = 0;
    const auto* bytes = static_cast<const std::uint8_t*>(mapped_);
    for (std::size_t at = 0; at < size_; at += static_cast<std::size_t>(page))
        sum = sum + bytes[at];
}

void WavMapping::letGo() const {
    // The addresses stay mapped, and the next read fetches the page from the file again. Anything
    // written to the private copy would be lost here.
    madvise(mapped_, size_, MADV_DONTNEED);
}

} // namespace platform::mixer
