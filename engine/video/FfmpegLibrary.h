/*
 * Names, once per library, the functions taken from FFmpeg, and turns those lists into a class of
 * typed pointers. Each list is a macro that applies another macro X to its names: the class body
 * passes one that declares a pointer, and Load passes one that looks the name up. The FFmpeg
 * headers supply types, constants and inline helpers such as av_q2d, while the listed functions
 * are called through a table, so a caller first gets one from Shared or Load.
 */
#pragma once
// The FFmpeg functions the video decoder and encoder call, found in the libraries at their first use.

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "engine/platform/SharedLibrary.h"
#include "engine/platform/SharedTable.h"

#include <memory>
#include <string>
#include <vector>

// The functions taken from each library, by their own names.
#define RK_FFMPEG_AVUTIL_FUNCTIONS(X)                                                                        \
    X(av_log_set_level)                                                                                      \
    X(av_strerror)                                                                                           \
    X(av_frame_alloc)                                                                                        \
    X(av_frame_free)                                                                                         \
    X(av_frame_get_buffer)                                                                                   \
    X(av_frame_make_writable)                                                                                \
    X(av_frame_unref)
// The av_packet functions stand here in spite of their prefix, because libavcodec exports them.
// Load looks a name up through the library of its list, so a name belongs in the list of the
// library that exports it.
#define RK_FFMPEG_AVCODEC_FUNCTIONS(X)                                                                       \
    X(av_packet_alloc)                                                                                       \
    X(av_packet_free)                                                                                        \
    X(av_packet_unref)                                                                                       \
    X(av_packet_rescale_ts)                                                                                  \
    X(avcodec_find_encoder)                                                                                  \
    X(avcodec_alloc_context3)                                                                                \
    X(avcodec_free_context)                                                                                  \
    X(avcodec_open2)                                                                                         \
    X(avcodec_parameters_to_context)                                                                         \
    X(avcodec_parameters_from_context)                                                                       \
    X(avcodec_send_packet)                                                                                   \
    X(avcodec_receive_frame)                                                                                 \
    X(avcodec_send_frame)                                                                                    \
    X(avcodec_receive_packet)                                                                                \
    X(avcodec_flush_buffers)
// Serves both directions. A context from avformat_open_input ends with avformat_close_input; one
// from avformat_alloc_output_context2 ends with avformat_free_context, after avio_closep has
// closed its file. The two kinds must not be mixed up.
#define RK_FFMPEG_AVFORMAT_FUNCTIONS(X)                                                                      \
    X(avformat_open_input)                                                                                   \
    X(avformat_close_input)                                                                                  \
    X(avformat_find_stream_info)                                                                             \
    X(av_find_best_stream)                                                                                   \
    X(av_read_frame)                                                                                         \
    X(av_seek_frame)                                                                                         \
    X(avformat_alloc_output_context2)                                                                        \
    X(avformat_free_context)                                                                                 \
    X(avformat_new_stream)                                                                                   \
    X(avformat_write_header)                                                                                 \
    X(av_interleaved_write_frame)                                                                            \
    X(av_write_trailer)                                                                                      \
    X(avio_open)                                                                                             \
    X(avio_closep)
// Two ways to make a scaler: the encoder's picture size is fixed, so it calls sws_getContext once,
// while the decoder calls sws_getCachedContext for each picture and keeps its scaler as long as
// size and format stay the same.
#define RK_FFMPEG_SWSCALE_FUNCTIONS(X)                                                                       \
    X(sws_getContext)                                                                                        \
    X(sws_getCachedContext)                                                                                  \
    X(sws_scale)                                                                                             \
    X(sws_freeContext)

namespace rk
{

// Pointers to the FFmpeg functions, each named as the function it points to. Made only complete: every
// library opened and every function found.
class FfmpegLibrary
{
public:
    // The runtime names of the libraries.
    struct Names
    {
        // Load opens the libraries in the order of these fields and finds them again by index, so
        // a new field needs a place in that loop and a block of its own. BuiltNames fills the
        // struct by position: swapping two fields here would give two libraries each other's name.
        std::string avutil;
        std::string avcodec;
        std::string avformat;
        std::string swscale;
    };

// The type comes from FFmpeg's own declaration, so a call through the pointer is checked like a
// direct call. The leading :: is needed because the member has the function's name: av_frame_free
// becomes decltype(&::av_frame_free) av_frame_free = nullptr. decltype does not evaluate the name,
// so this line needs no linking against FFmpeg.
#define RK_FFMPEG_POINTER(function) decltype(&::function) function = nullptr;
    // A name added to a list gets its pointer here and its lookup in Load without another edit.
    // The pointers are null until Load fills them, so nothing may be called through a table made
    // directly, not even ErrorText.
    RK_FFMPEG_AVUTIL_FUNCTIONS(RK_FFMPEG_POINTER)
    RK_FFMPEG_AVCODEC_FUNCTIONS(RK_FFMPEG_POINTER)
    RK_FFMPEG_AVFORMAT_FUNCTIONS(RK_FFMPEG_POINTER)
    RK_FFMPEG_SWSCALE_FUNCTIONS(RK_FFMPEG_POINTER)
#undef RK_FFMPEG_POINTER

    // The libraries of the FFmpeg headers this build was compiled against.
    static Names BuiltNames();
    // Opens the libraries and finds every function; null, with `error` naming what is missing, otherwise.
    static std::unique_ptr<FfmpegLibrary> Load(const Names& names, std::string& error);
    // The process's table, loaded at the first Get.
    static SharedTable<FfmpegLibrary>& Shared();

    // FFmpeg's text for an error code.
    std::string ErrorText(int code) const;

private:
    // The opened libraries, kept open as long as the pointers are used.
    std::vector<SharedLibrary> m_Libraries;
};

} // namespace rk
