#pragma once

#include "engine/core/time.hpp"

#include <filesystem>
#include <memory>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwrContext;
struct SwsContext;

namespace platform::av {

struct AvDeleter {
    void operator()(AVCodecContext* codec) const;
    void operator()(AVFormatContext* format) const;
    void operator()(AVFrame* frame) const;
    void operator()(AVPacket* packet) const;
    void operator()(SwrContext* resampler) const;
    void operator()(SwsContext* scaler) const;
};

template <class T>
using AvPtr = std::unique_ptr<T, AvDeleter>;

/// The frames of one track of a local MP4, MP3 or WAV file. Every failure throws a `std::runtime_error`
/// that names the file.
class AvDecoder {
public:
    enum class Track { pictures, sound };

    AvDecoder(std::filesystem::path file, Track track);

    const AVStream& stream() const { return *stream_; }
    bool fileHasSound() const;
    engine::Duration fileLength() const;

    /// Null after the last one.
    AvPtr<AVFrame> nextFrame();

    /// Passes a libav result through, unless it is an error.
    int check(int result) const;
    [[noreturn]] void fail(const std::string& reason) const;

private:
    void openFile();
    void openTrack(Track track);
    void feedCodec();

    std::filesystem::path file_;
    AvPtr<AVFormatContext> format_;
    AvPtr<AVCodecContext> codec_;
    const AVStream* stream_ = nullptr;
};

/// Takes over what a libav allocator returned.
template <class T>
AvPtr<T> own(T* allocated) {
    if (!allocated)
        throw std::bad_alloc();
    return AvPtr<T>(allocated);
}

} // namespace platform::av
