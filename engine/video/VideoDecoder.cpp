#include "engine/video/VideoDecoder.h"

#include "engine/log/Log.h"

#ifndef __EMSCRIPTEN__
#include "engine/video/FfmpegHandles.h"

namespace rk
{

// The handles are a base so that `library` is set before `format` takes its address. On
// destruction the demuxer closes first, then the base frees the codec, frame, packet and scaler.
struct VideoDecoder::State : ffmpeg::Handles
{
    using Handles::Handles;

    ffmpeg::Input format{nullptr, {&library}};
    int stream = -1;
    // Set once the demuxer ran dry and the codec was told to flush.
    bool draining = false;
};

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path)
{
    std::string missing;
    const FfmpegLibrary* ffmpeg = FfmpegLibrary::Shared().Get(missing);
    if (!ffmpeg)
    {
        RK_LOG_WARN("video: {} is not played: {}", path, missing);
        return nullptr;
    }
    // FFmpeg's own messages stay off: our one line says what failed.
    ffmpeg->av_log_set_level(AV_LOG_QUIET);
    auto state = std::make_unique<State>(*ffmpeg);
    AVFormatContext* format = nullptr;
    if (const int code = ffmpeg->avformat_open_input(&format, path.c_str(), nullptr, nullptr); code < 0)
    {
        RK_LOG_WARN("video: cannot open {}: {}", path, ffmpeg->ErrorText(code));
        return nullptr;
    }
    // The handle takes the context only now, because avformat_open_input frees it itself when it
    // fails. From here each early return closes the file.
    state->format.reset(format);
    if (ffmpeg->avformat_find_stream_info(format, nullptr) < 0)
    {
        RK_LOG_WARN("video: {} has no readable streams", path);
        return nullptr;
    }
    const AVCodec* codec = nullptr;
    // Picks the stream and its decoder in one call; the index also tells ReceivePicture which
    // packets to keep.
    state->stream = ffmpeg->av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (state->stream < 0 || !codec)
    {
        RK_LOG_WARN("video: {} has no video stream we can decode", path);
        return nullptr;
    }
    state->codec.reset(ffmpeg->avcodec_alloc_context3(codec));
    const AVCodecParameters* parameters = format->streams[state->stream]->codecpar;
    if (!state->codec || ffmpeg->avcodec_parameters_to_context(state->codec.get(), parameters) < 0 ||
        ffmpeg->avcodec_open2(state->codec.get(), codec, nullptr) < 0 || parameters->width <= 0 ||
        parameters->height <= 0)
    {
        RK_LOG_WARN("video: cannot start the decoder for {}", path);
        return nullptr;
    }
    if (!state->frame || !state->packet)
        return nullptr;
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(state)));
}

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : m_State(std::move(state)) {}

VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::Width() const
{
    return m_State->codec->width;
}

int VideoDecoder::Height() const
{
    return m_State->codec->height;
}

double VideoDecoder::Duration() const
{
    // Stream durations count in the stream's time base: 51200 units of 1/12800 s give 4.0 s.
    const AVStream* stream = m_State->format->streams[m_State->stream];
    if (stream->duration != AV_NOPTS_VALUE)
        return static_cast<double>(stream->duration) * av_q2d(stream->time_base);
    // The container's duration counts in AV_TIME_BASE units, millionths of a second: 4000000 gives
    // 4.0 s.
    if (m_State->format->duration != AV_NOPTS_VALUE)
        return static_cast<double>(m_State->format->duration) / AV_TIME_BASE;
    return 0.0;
}

std::optional<VideoFrame> VideoDecoder::Next()
{
    if (!ReceivePicture())
        return std::nullopt;
    return ConvertPicture();
}

bool VideoDecoder::ReceivePicture()
{
    State& s = *m_State;
    const FfmpegLibrary& ffmpeg = s.library;
    for (;;)
    {
        // The codec is asked before it is fed, since one packet can release several pictures and
        // those must be taken first.
        const int received = ffmpeg.avcodec_receive_frame(s.codec.get(), s.frame.get());
        if (received == 0)
            return true;
        // EAGAIN means the codec wants another packet. While draining there are none left to give,
        // so anything but a picture ends the clip.
        if (received != AVERROR(EAGAIN) || s.draining)
            return false;
        const int read = ffmpeg.av_read_frame(s.format.get(), s.packet.get());
        // A read error is handled like the end of the file: pictures already in the codec still
        // come out.
        if (read < 0)
        {
            // End of the file: the codec may still hold pictures that wait for a later reference.
            s.draining = true;
            ffmpeg.avcodec_send_packet(s.codec.get(), nullptr);
            continue;
        }
        // Packets of other streams, such as sound, are dropped; the 0 lets the loop go on to the
        // next read.
        const bool ours = s.packet->stream_index == s.stream;
        const int sent = ours ? ffmpeg.avcodec_send_packet(s.codec.get(), s.packet.get()) : 0;
        // The packet is reused for each read, so its data must be released here, on failure as
        // well, or it would leak.
        ffmpeg.av_packet_unref(s.packet.get());
        if (sent < 0 && sent != AVERROR(EAGAIN))
        {
            RK_LOG_WARN("video: damaged packet: {}", ffmpeg.ErrorText(sent));
            return false;
        }
    }
}

VideoFrame VideoDecoder::ConvertPicture() const
{
    State& s = *m_State;
    const FfmpegLibrary& ffmpeg = s.library;
    const AVFrame& picture = *s.frame;
    // sws_getCachedContext returns the old scaler if it still fits, or frees it and makes another.
    // The handle must therefore let go first, or it would free the old one a second time.
    s.scaler.reset(ffmpeg.sws_getCachedContext(
        s.scaler.release(), picture.width, picture.height, static_cast<AVPixelFormat>(picture.format),
        picture.width, picture.height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    VideoFrame out;
    out.image = Image(picture.width, picture.height);
    std::uint8_t* planes[4] = {out.image.MutableBytes().data(), nullptr, nullptr, nullptr};
    // RGBA takes 4 bytes a pixel with no padding between rows: a width of 320 gives 1280 bytes a
    // row.
    int strides[4] = {picture.width * 4, 0, 0, 0};
    if (s.scaler)
        ffmpeg.sws_scale(s.scaler.get(), picture.data, picture.linesize, 0, picture.height, planes, strides);
    const AVStream* stream = s.format->streams[s.stream];
    const std::int64_t stamp =
        picture.best_effort_timestamp != AV_NOPTS_VALUE ? picture.best_effort_timestamp : 0;
    // Some streams do not start at 0, so the start is taken off: stamp 2048 less start 1024, at
    // 1/12800 s a unit, gives 0.08 s.
    const std::int64_t start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    out.time = static_cast<double>(stamp - start) * av_q2d(stream->time_base);
    // Gives the codec's buffers back; `picture` refers to this frame and must not be read
    // afterwards.
    ffmpeg.av_frame_unref(s.frame.get());
    return out;
}

bool VideoDecoder::Rewind()
{
    State& s = *m_State;
    const FfmpegLibrary& ffmpeg = s.library;
    if (ffmpeg.av_seek_frame(s.format.get(), s.stream, 0, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    // Drops pictures from before the seek and ends the draining state. Without it a codec that has
    // reached its end would go on reporting the end.
    ffmpeg.avcodec_flush_buffers(s.codec.get());
    s.draining = false;
    return true;
}

} // namespace rk

#else

namespace rk
{

// The page has no FFmpeg: no clip opens, so no decoder is ever made and a player stays unprepared, as it
// does for a clip it cannot read. The members below are only reachable through a decoder Open made.
struct VideoDecoder::State
{
};

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path)
{
    RK_LOG_INFO("video: the browser build has no video decoder; {} is not played", path);
    return nullptr;
}

VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::Width() const
{
    return 0;
}

int VideoDecoder::Height() const
{
    return 0;
}

double VideoDecoder::Duration() const
{
    return 0.0;
}

std::optional<VideoFrame> VideoDecoder::Next()
{
    return std::nullopt;
}

bool VideoDecoder::Rewind()
{
    return false;
}

} // namespace rk

#endif
