#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace platform::mixer {

/// The samples of a WAV file that is already in the mixer's format, 16-bit stereo at the given rate,
/// mapped from the file rather than copied. Its pages are read in while it plays and handed back to the
/// system while it rests, so that a sound kept for the whole run costs memory only as it plays. The file
/// must not be cut short meanwhile: the baker replaces a file whole, which leaves the mapped one as it was.
class WavMapping {
public:
    /// Nothing for a file in any other format, or one that cannot be mapped.
    static std::optional<WavMapping> open(const std::filesystem::path& file, int sampleRate);

    WavMapping(WavMapping&& other) noexcept;
    WavMapping& operator=(WavMapping&&) = delete;
    ~WavMapping();

    /// Left and right in turn.
    std::span<const std::int16_t> samples() const { return samples_; }

    /// Before it plays: reads every page, so that the audio thread never waits for one.
    void readIn() const;
    /// After it played: hands its pages back. The file is unchanged, so they can always be read again.
    void letGo() const;

private:
    WavMapping(void* mapped, std::size_t size, std::span<const std::int16_t> samples)
        : mapped_(mapped), size_(size), samples_(samples) {}

    void* mapped_;
    std::size_t size_;
    std::span<const std::int16_t> samples_;
};

} // namespace platform::mixer
