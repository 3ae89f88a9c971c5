#pragma once
// Decodes Ogg Vorbis files to floats at their own rate, so the engine resamples them exactly once.

#include "engine/audio/SampleBuffer.h"

#include <string>

namespace rk
{

// Reads a whole Ogg Vorbis file with libvorbisfile.
class VorbisDecoder
{
public:
    // The file's samples; throws std::runtime_error naming the file when it cannot be decoded.
    static SampleBuffer Decode(const std::string& path);
};

} // namespace rk
