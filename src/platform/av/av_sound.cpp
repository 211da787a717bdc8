/*
 * Decodes the sound of a file into one vector of 16-bit stereo samples at the rate asked for. The
 * first frame sets up the resampler, and each frame then passes through append, which lengthens
 * the vector by what comes out. A last append without a frame fetches the remainder.
 */
#include "platform/av/av_sound.hpp"

#include "platform/av/av_decoder.hpp"

extern "C" {
#include <libswresample/swresample.h>
}

#include <array>

namespace platform::av {
namespace {

AvPtr<SwrContext> makeResampler(const AvDecoder& decoder, AVFrame& first, int sampleRate) {
    AVChannelLayout stereo{};
    av_channel_layout_default(&stereo, 2);
    SwrContext* context = nullptr;
    decoder.check(swr_alloc_set_opts2(&context, &stereo, AV_SAMPLE_FMT_S16, sampleRate, &first.ch_layout,
                                      static_cast<AVSampleFormat>(first.format), first.sample_rate, 0,
                                      nullptr));
    auto resampler = own(context);

    // By default mono would come out 3 dB softer than it was made.
    constexpr std::array toBothSides{1.0, 1.0};
    // The matrix has a row for each output side and a column for the one input, so both sides get
    // it at full strength. It has to be set before swr_init.
    if (first.ch_layout.nb_channels == 1)
        decoder.check(swr_set_matrix(context, toBothSides.data(), 1));
    decoder.check(swr_init(context));
    return resampler;
}

/// Without a frame, appends what the resampler still holds.
void append(std::vector<std::int16_t>& samples, const AvDecoder& decoder, SwrContext& resampler,
            const AVFrame* frame) {
    const int count = frame ? frame->nb_samples : 0;
    // An upper bound for each channel, counting what the resampler has held back. If room is 1300
    // and 1250 come out, the vector grows by 2600 values and is then cut back by 100.
    const int room = decoder.check(swr_get_out_samples(&resampler, count));
    const std::size_t filled = samples.size();
    samples.resize(filled + 2 * room);

    // Taken after the resize, which may move the samples. One pointer is enough because the two
    // channels are interleaved.
    auto* out = reinterpret_cast<std::uint8_t*>(samples.data() + filled);
    auto** in = frame ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr;
    samples.resize(filled + 2 * decoder.check(swr_convert(&resampler, &out, room, in, count)));
}

} // namespace

std::vector<std::int16_t> decodeStereo(const std::filesystem::path& file, int sampleRate) {
    AvDecoder decoder(file, AvDecoder::Track::sound);
    const auto first = decoder.nextFrame();
    if (!first)
        decoder.fail("it is empty");

    std::vector<std::int16_t> samples;
    const auto resampler = makeResampler(decoder, *first, sampleRate);
    append(samples, decoder, *resampler, first.get());
    while (const auto frame = decoder.nextFrame()) {
        // The resampler reads its input as laid out in the first frame, so another layout would be
        // misread.
        if (frame->format != first->format || frame->ch_layout.nb_channels != first->ch_layout.nb_channels)
            decoder.fail("its format changes midway");
        append(samples, decoder, *resampler, frame.get());
    }
    // Without this the end of the sound would be missing.
    append(samples, decoder, *resampler, nullptr);
    samples.shrink_to_fit();
    return samples;
}

} // namespace platform::av
