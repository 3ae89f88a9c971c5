/*
 * Builds a table of FFmpeg function pointers at run time. Load opens the four libraries, looks the
 * listed names up in each, and gives the table out when all four report themselves complete.
 * Shared hands the names from BuiltNames to one table for the whole process, and ErrorText calls
 * through a pointer of the filled table.
 */
#include "engine/video/FfmpegLibrary.h"

// The page has no FFmpeg (see VideoDecoder).
#ifndef __EMSCRIPTEN__

namespace rk
{

FfmpegLibrary::Names FfmpegLibrary::BuiltNames()
{
    return {RK_SONAME_LIBAVUTIL, RK_SONAME_LIBAVCODEC, RK_SONAME_LIBAVFORMAT, RK_SONAME_LIBSWSCALE};
}

std::unique_ptr<FfmpegLibrary> FfmpegLibrary::Load(const Names& names, std::string& error)
{
    auto table = std::make_unique<FfmpegLibrary>();
    FfmpegLibrary& t = *table;
    std::vector<SharedLibrary>& libraries = t.m_Libraries;
    libraries.reserve(4);
    // The order here fixes the indexes below: 0 is avutil, 1 avcodec, 2 avformat, 3 swscale.
    for (const std::string* name : {&names.avutil, &names.avcodec, &names.avformat, &names.swscale})
        libraries.emplace_back(*name);
// Uses whatever `library` is in scope, so each block below names its own before expanding its
// list.
#define RK_FFMPEG_FIND(function) library.Find(t.function, #function);
    {
        SharedLibrary& library = libraries[0];
        RK_FFMPEG_AVUTIL_FUNCTIONS(RK_FFMPEG_FIND)
    }
    {
        SharedLibrary& library = libraries[1];
        RK_FFMPEG_AVCODEC_FUNCTIONS(RK_FFMPEG_FIND)
    }
    {
        SharedLibrary& library = libraries[2];
        RK_FFMPEG_AVFORMAT_FUNCTIONS(RK_FFMPEG_FIND)
    }
    {
        SharedLibrary& library = libraries[3];
        RK_FFMPEG_SWSCALE_FUNCTIONS(RK_FFMPEG_FIND)
    }
#undef RK_FFMPEG_FIND
    error.clear();
    // Failures are joined with "; ", so one load reports all the incomplete libraries together.
    for (const SharedLibrary& library : libraries)
        if (!library.IsComplete())
            error += (error.empty() ? "" : "; ") + library.Error();
    if (!error.empty())
        return nullptr;
    return table;
}

SharedTable<FfmpegLibrary>& FfmpegLibrary::Shared()
{
    // Never destroyed: see SharedTable.
    static auto* const shared = new SharedTable<FfmpegLibrary>(BuiltNames());
    return *shared;
}

std::string FfmpegLibrary::ErrorText(int code) const
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace rk

#endif
