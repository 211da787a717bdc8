/*
 * Opens a media file with libav, picks one track and hands out its decoded frames in turn. The
 * constructor does all the setup, so a finished object has a stream and an open codec. After that,
 * nextFrame asks the codec for a frame and lets feedCodec read packets for as long as the codec
 * wants more. Error codes from libav go through check, which turns them into the exception that
 * fail throws.
 */
#include "platform/av/av_decoder.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <array>
#include <span>

namespace platform::av {

void AvDeleter::operator()(AVCodecContext* codec) const {
    // libav clears the pointer it is given, which here is only the parameter's copy.
    avcodec_free_context(&codec);
}

void AvDeleter::operator()(AVFormatContext* format) const {
    avformat_close_input(&format);
}

void AvDeleter::operator()(AVFrame* frame) const {
    av_frame_free(&frame);
}

void AvDeleter::operator()(AVPacket* packet) const {
    av_packet_free(&packet);
}

void AvDeleter::operator()(SwrContext* resampler) const {
    swr_free(&resampler);
}

void AvDeleter::operator()(SwsContext* scaler) const {
    sws_freeContext(scaler);
}

AvDecoder::AvDecoder(std::filesystem::path file, Track track) : file_(std::move(file)) {
    // This silences libav for the whole process, not just for this decoder.
    av_log_set_level(AV_LOG_QUIET);
    openFile();
    openTrack(track);
}

void AvDecoder::openFile() {
    // The error code keeps the test from throwing, so a path that cannot be examined is reported
    // as missing too.
    if (std::error_code ignored; !std::filesystem::is_regular_file(file_, ignored))
        fail("no such file");

    // Left to itself, libav takes a name for a URL and follows playlists, whatever their extension.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "mp4,mp3,wav", 0);
    av_dict_set(&options, "max_probe_packets", "1", 0); // Or a WAV is searched at length for other codecs.
    AVFormatContext* format = nullptr;
    const int result = avformat_open_input(&format, ("file:" + file_.string()).c_str(), nullptr, &options);
    // Freed before the check, which may throw. When opening fails, libav leaves format null, so
    // there is nothing else to release.
    av_dict_free(&options);
    check(result);
    format_.reset(format);
}

void AvDecoder::openTrack(Track track) {
    const bool pictures = track == Track::pictures;
    const AVCodec* decoder = nullptr;
    for (AVStream* stream : std::span(format_->streams, format_->nb_streams)) {
        // The first stream of the wanted kind is taken; the others are marked so that the demuxer
        // may drop their packets.
        if (!stream_ && stream->codecpar->codec_type == (pictures ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO))
            stream_ = stream;
        else
            stream->discard = AVDISCARD_ALL;
    }
    if (stream_)
        decoder = avcodec_find_decoder(stream_->codecpar->codec_id);
    // Also reached when the stream exists but libav has no decoder for its codec.
    if (!decoder)
        fail(pictures ? "it has no pictures" : "it has no sound");

    codec_ = own(avcodec_alloc_context3(decoder));
    check(avcodec_parameters_to_context(codec_.get(), stream_->codecpar));
    codec_->pkt_timebase = stream_->time_base;
    codec_->thread_count = pictures ? 4 : 1; // Pictures are then decoded ahead, off the event thread.
    check(avcodec_open2(codec_.get(), decoder, nullptr));
}

bool AvDecoder::fileHasSound() const {
    const std::span streams(format_->streams, format_->nb_streams);
    return std::any_of(streams.begin(), streams.end(), [](const AVStream* stream) {
        return stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
    });
}

engine::Duration AvDecoder::fileLength() const {
    engine::Seconds length{};
    // Each stream counts in its own time base: a duration of 90000 at 1/30000 is 3 seconds. An
    // unknown duration is a huge negative number and loses to the zero that length starts with.
    for (const AVStream* stream : std::span(format_->streams, format_->nb_streams))
        length = std::max(length, engine::Seconds(stream->duration * av_q2d(stream->time_base)));
    return length;
}

AvPtr<AVFrame> AvDecoder::nextFrame() {
    auto frame = own(av_frame_alloc());
    int result = 0;
    // A codec may need several packets before it gives a frame. The end is reported only once the
    // frames it held back are out, and further calls then return null again.
    while ((result = avcodec_receive_frame(codec_.get(), frame.get())) == AVERROR(EAGAIN))
        feedCodec();
    if (result == AVERROR_EOF)
        return nullptr;
    check(result);
    return frame;
}

void AvDecoder::feedCodec() {
    const auto packet = own(av_packet_alloc());
    const int result = av_read_frame(format_.get(), packet.get());
    if (result == AVERROR_EOF) {
        // The null packet tells the codec that no more will come, so that it gives out the frames
        // it still holds.
        check(avcodec_send_packet(codec_.get(), nullptr));
        return;
    }
    check(result);
    // Packets of other streams are dropped here, and the loop in nextFrame simply asks again.
    if (packet->stream_index == stream_->index)
        check(avcodec_send_packet(codec_.get(), packet.get()));
}

int AvDecoder::check(int result) const {
    if (result >= 0)
        return result;
    std::array<char, AV_ERROR_MAX_STRING_SIZE> reason{};
    av_strerror(result, reason.data(), reason.size());
    fail(reason.data());
}

void AvDecoder::fail(const std::string& reason) const {
    throw std::runtime_error("Cannot read " + file_.string() + ": " + reason);
}

} // namespace platform::av
