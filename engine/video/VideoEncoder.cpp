/*
 * Encodes RGBA pictures of one fixed size into an MP4 file. Create sets up codec, stream, file
 * header, frame and scaler, and gives an encoder out only when all of them are ready. Each Add
 * converts a picture into the one reused frame, numbers it and passes it to Encode, which writes
 * the packets that come back. Finish drains the codec and writes the trailer; the file itself
 * closes with the output handle when the encoder is destroyed.
 */
#include "engine/video/VideoEncoder.h"

#include "engine/log/Log.h"

#include "engine/video/FfmpegHandles.h"

namespace rk
{

struct VideoEncoder::State : ffmpeg::Handles
{
    using Handles::Handles;

    ffmpeg::Output format{nullptr, {&library}};
    // Belongs to `format` and is freed with it.
    AVStream* stream = nullptr;
    // The number of the next picture, which is also its time in units of 1/framesPerSecond.
    std::int64_t nextPts = 0;
    bool finished = false;
};

std::unique_ptr<VideoEncoder> VideoEncoder::Create(const std::string& path, int width, int height,
                                                   int framesPerSecond)
{
    std::string missing;
    const FfmpegLibrary* ffmpeg = FfmpegLibrary::Shared().Get(missing);
    if (!ffmpeg)
    {
        RK_LOG_WARN("video: cannot write {}: {}", path, missing);
        return nullptr;
    }
    const AVCodec* codec = ffmpeg->avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    // YUV420P halves the colour planes in both directions, so odd sizes are refused.
    if (!codec || width <= 0 || height <= 0 || width % 2 || height % 2 || framesPerSecond <= 0)
    {
        RK_LOG_WARN("video: cannot encode {}x{} at {} fps", width, height, framesPerSecond);
        return nullptr;
    }
    auto state = std::make_unique<State>(*ffmpeg);
    AVFormatContext* format = nullptr;
    if (ffmpeg->avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str()) < 0 || !format)
        return nullptr;
    state->format.reset(format);
    state->codec.reset(ffmpeg->avcodec_alloc_context3(codec));
    state->stream = ffmpeg->avformat_new_stream(format, nullptr);
    if (!state->codec || !state->stream || !state->frame || !state->packet)
        return nullptr;
    AVCodecContext& c = *state->codec;
    c.width = width;
    c.height = height;
    // One tick is one picture: at 25 pictures a second, picture 50 has time 50/25 = 2 s.
    c.time_base = AVRational{1, framesPerSecond};
    c.framerate = AVRational{framesPerSecond, 1};
    c.pix_fmt = AV_PIX_FMT_YUV420P;
    c.gop_size = framesPerSecond;
    c.bit_rate = 400000;
    // Formats with this flag keep the codec's setup data in the file header, not in the packets.
    // The codec must know before it is opened.
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The parameters are copied after opening, because opening produces the setup data that the
    // header needs.
    if (ffmpeg->avcodec_open2(&c, codec, nullptr) < 0 ||
        ffmpeg->avcodec_parameters_from_context(state->stream->codecpar, &c) < 0)
        return nullptr;
    // Only a wish: avformat_write_header may choose another time base, so Encode rescales to
    // whatever the stream ends up with.
    state->stream->time_base = c.time_base;
    if (ffmpeg->avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 ||
        ffmpeg->avformat_write_header(format, nullptr) < 0)
    {
        RK_LOG_WARN("video: cannot write {}", path);
        return nullptr;
    }
    AVFrame& frame = *state->frame;
    frame.format = c.pix_fmt;
    frame.width = width;
    frame.height = height;
    if (ffmpeg->av_frame_get_buffer(&frame, 0) < 0)
        return nullptr;
    state->scaler.reset(ffmpeg->sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, c.pix_fmt,
                                               SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!state->scaler)
        return nullptr;
    return std::unique_ptr<VideoEncoder>(new VideoEncoder(std::move(state)));
}

VideoEncoder::VideoEncoder(std::unique_ptr<State> state) : m_State(std::move(state)) {}

VideoEncoder::~VideoEncoder()
{
    // An encoder exists only after its header was written, so the trailer can be written here. The
    // result is lost, so a caller who needs it calls Finish.
    if (!m_State->finished)
        Finish();
}

bool VideoEncoder::Add(const Image& picture)
{
    State& s = *m_State;
    const FfmpegLibrary& ffmpeg = s.library;
    // The codec may still hold the last picture's buffer; av_frame_make_writable then gives the
    // frame a new one, so that picture is not overwritten.
    if (s.finished || picture.Width() != s.codec->width || picture.Height() != s.codec->height ||
        ffmpeg.av_frame_make_writable(s.frame.get()) < 0)
        return false;
    const std::uint8_t* planes[4] = {picture.Bytes().data(), nullptr, nullptr, nullptr};
    const int strides[4] = {picture.Width() * 4, 0, 0, 0};
    ffmpeg.sws_scale(s.scaler.get(), planes, strides, 0, picture.Height(), s.frame->data, s.frame->linesize);
    s.frame->pts = s.nextPts++;
    return Encode(false);
}

bool VideoEncoder::Finish()
{
    State& s = *m_State;
    const FfmpegLibrary& ffmpeg = s.library;
    if (s.finished)
        return false;
    // Set before the work, so that neither a second call nor the destructor writes another
    // trailer, even after a failure.
    s.finished = true;
    const bool flushed = Encode(true);
    // The trailer stands first so that it is written even when the flush failed.
    return ffmpeg.av_write_trailer(s.format.get()) == 0 && flushed;
}

bool VideoEncoder::Encode(bool flush)
{
    State& s = *m_State;
    const FfmpegLibrary& ffmpeg = s.library;
    if (ffmpeg.avcodec_send_frame(s.codec.get(), flush ? nullptr : s.frame.get()) < 0)
        return false;
    for (;;)
    {
        const int received = ffmpeg.avcodec_receive_packet(s.codec.get(), s.packet.get());
        // Not errors: EAGAIN asks for another picture, and EOF comes once the drained codec is
        // empty.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
            return false;
        // Without a duration the container's edit list ends one picture early and players drop the last.
        s.packet->duration = 1;
        // Scales times and duration together: at 25 pictures a second and a stream time base of
        // 1/12800, a duration of 1 becomes 512.
        ffmpeg.av_packet_rescale_ts(s.packet.get(), s.codec->time_base, s.stream->time_base);
        s.packet->stream_index = s.stream->index;
        // This call takes over the packet's data and leaves the packet blank for the next round.
        if (ffmpeg.av_interleaved_write_frame(s.format.get(), s.packet.get()) < 0)
            return false;
    }
}

} // namespace rk
