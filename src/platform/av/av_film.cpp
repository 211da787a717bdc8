/*
 * Plays the pictures of a film as RGBA bitmaps, driven by the time the caller passes in. One
 * decoded frame is always kept ahead until the film runs out, because only its timestamp tells
 * whether the frame before it is still the right one. The first frame also fixes the size, the
 * pixel format and the zero of the film's time. A frame that is shown goes through the scaler into
 * rgba_ and from there, row by row, into picture_.
 */
#include "platform/av/av_film.hpp"

#include "platform/av/av_decoder.hpp"

extern "C" {
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstring>
#include <utility>

namespace platform::av {
namespace {

using engine::Duration;

/// A film that does not say is taken as players take it: BT.709 when it is larger than old television.
const int* colorMatrixOf(const AVFrame& frame) {
    // The SWS_CS_ numbers match those of AVCOL_SPC_, so the frame's own value can be passed on.
    if (frame.colorspace != AVCOL_SPC_UNSPECIFIED)
        return sws_getCoefficients(frame.colorspace);
    return sws_getCoefficients(frame.height > 576 ? SWS_CS_ITU709 : SWS_CS_ITU601);
}

class AvFilm final : public engine::Film {
public:
    explicit AvFilm(const std::filesystem::path& file)
        : decoder_(file, AvDecoder::Track::pictures), next_(decoder_.nextFrame()) {
        if (!next_)
            decoder_.fail("it is empty");
        // Films need not start at timestamp 0, so times are counted from this one.
        firstStamp_ = next_->best_effort_timestamp;
        picture_ = engine::Bitmap({next_->width, next_->height});
        prepareConversion(*next_);
    }

    engine::PixelSize size() const override { return picture_.size; }
    Duration length() const override { return decoder_.fileLength(); }
    bool hasSound() const override { return decoder_.fileHasSound(); }

    const engine::Bitmap* advanceTo(Duration time) override {
        AvPtr<AVFrame> due;
        // With frames at 0, 40, 80 and 120 ms, a first call for 100 ms passes over two, shows the
        // one at 80 and keeps the one at 120. Frames passed over are decoded, as later ones may
        // build on them, but not converted.
        while (next_ && timeOf(*next_) <= time)
            due = std::exchange(next_, decoder_.nextFrame());
        // Null means that the last picture still stands, also after the end or for an earlier
        // time. The bitmap returned otherwise is overwritten by the next conversion.
        if (!due)
            return nullptr;
        convert(*due);
        return &picture_;
    }

private:
    Duration timeOf(const AVFrame& frame) const {
        // With a time base of 1/30000, stamp 3003 after a first stamp of 1001 gives 2002 ticks,
        // about 0.067 seconds. A missing stamp is the least 64-bit integer, so subtracting as
        // integers could overflow.
        const double ticks =
            static_cast<double>(frame.best_effort_timestamp) - static_cast<double>(firstStamp_);
        return engine::Seconds(ticks * av_q2d(decoder_.stream().time_base));
    }

    void prepareConversion(const AVFrame& first) {
        format_ = static_cast<AVPixelFormat>(first.format);
        scaler_.reset(sws_getContext(first.width, first.height, format_, first.width, first.height,
                                     AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scaler_)
            decoder_.fail("its pixel format is unknown");
        // This is 1.0 in the 16.16 fixed point that swscale uses for contrast and saturation.
        constexpr int unchanged = 1 << 16;
        const int* matrix = colorMatrixOf(first);
        sws_setColorspaceDetails(scaler_.get(), matrix, first.color_range == AVCOL_RANGE_JPEG, matrix, 1, 0,
                                 unchanged, unchanged);

        // Format and size must be set before av_frame_get_buffer, which works out the room from
        // them.
        rgba_->format = AV_PIX_FMT_RGBA;
        rgba_->width = first.width;
        rgba_->height = first.height;
        decoder_.check(av_frame_get_buffer(rgba_.get(), 0));
    }

    void convert(const AVFrame& frame) {
        const auto [width, height] = picture_.size;
        // The scaler and both buffers are made for the first frame, so a different one must not
        // reach them.
        if (frame.width != width || frame.height != height || frame.format != format_)
            decoder_.fail("its format changes midway");
        decoder_.check(
            sws_scale(scaler_.get(), frame.data, frame.linesize, 0, height, rgba_->data, rgba_->linesize));
        // Rows are copied one at a time because those of rgba_ may be padded, while a row here
        // takes width pixels. This relies on engine::Pixel being four bytes in the order R, G, B,
        // A.
        for (int y = 0; y < height; ++y)
            std::memcpy(&picture_.at(0, y), rgba_->data[0] + y * rgba_->linesize[0],
                        width * sizeof(engine::Pixel));
    }

    // Must be declared before next_, whose first value is read from it.
    AvDecoder decoder_;
    AvPtr<AVFrame> next_; ///< The first frame that is not due yet.
    std::int64_t firstStamp_ = 0;
    AVPixelFormat format_ = AV_PIX_FMT_NONE;
    AvPtr<SwsContext> scaler_;
    AvPtr<AVFrame> rgba_ =
        own(av_frame_alloc()); ///< The scaler writes beyond a row's end; this has the room.
    engine::Bitmap picture_;
};

class AvFilmFiles final : public engine::FilmFiles {
public:
    std::unique_ptr<engine::Film> open(const std::filesystem::path& file) override {
        return std::make_unique<AvFilm>(file);
    }
};

} // namespace

std::unique_ptr<engine::FilmFiles> makeFilmFiles() {
    return std::make_unique<AvFilmFiles>();
}

} // namespace platform::av
