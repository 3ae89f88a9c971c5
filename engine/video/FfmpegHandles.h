#pragma once
// Owning handles for the FFmpeg objects the decoder and the encoder share; FFmpeg frees most of them
// through a pointer to the pointer, which unique_ptr's deleter call does not give. Each handle frees
// through the table that made it.

#include "engine/video/FfmpegLibrary.h"

#include <memory>

namespace rk::ffmpeg
{

struct CodecFreer
{
    const FfmpegLibrary* library = nullptr;
    void operator()(AVCodecContext* context) const { library->avcodec_free_context(&context); }
};
struct FrameFreer
{
    const FfmpegLibrary* library = nullptr;
    void operator()(AVFrame* frame) const { library->av_frame_free(&frame); }
};
struct PacketFreer
{
    const FfmpegLibrary* library = nullptr;
    void operator()(AVPacket* packet) const { library->av_packet_free(&packet); }
};
struct ScalerFreer
{
    const FfmpegLibrary* library = nullptr;
    void operator()(SwsContext* scaler) const { library->sws_freeContext(scaler); }
};
// The input side closes through a pointer to the pointer as well.
struct InputCloser
{
    const FfmpegLibrary* library = nullptr;
    void operator()(AVFormatContext* context) const { library->avformat_close_input(&context); }
};
// The output side closes its file first.
struct OutputCloser
{
    const FfmpegLibrary* library = nullptr;
    void operator()(AVFormatContext* context) const
    {
        if (context->pb)
            library->avio_closep(&context->pb);
        library->avformat_free_context(context);
    }
};

using Codec = std::unique_ptr<AVCodecContext, CodecFreer>;
using Frame = std::unique_ptr<AVFrame, FrameFreer>;
using Packet = std::unique_ptr<AVPacket, PacketFreer>;
using Scaler = std::unique_ptr<SwsContext, ScalerFreer>;
using Input = std::unique_ptr<AVFormatContext, InputCloser>;
using Output = std::unique_ptr<AVFormatContext, OutputCloser>;

// The handles of one decoder or encoder, all freed through `library`.
struct Handles
{
    explicit Handles(const FfmpegLibrary& library)
        : library(library), codec(nullptr, {&library}), frame(library.av_frame_alloc(), {&library}),
          packet(library.av_packet_alloc(), {&library}), scaler(nullptr, {&library})
    {
    }

    const FfmpegLibrary& library;
    Codec codec;
    Frame frame;
    Packet packet;
    Scaler scaler;
};

} // namespace rk::ffmpeg
