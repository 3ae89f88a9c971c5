#pragma once
// Writes sound files for the loading tests, so no binary fixtures live in the repository.

#include "engine/audio/SampleBuffer.h"

#include <filesystem>

namespace rk::test
{

// Encoders of mono sample buffers into the file formats clips load from.
class SoundFileWriter
{
public:
    // Writes 16-bit PCM WAV.
    static void WriteWav(const std::filesystem::path& path, const SampleBuffer& buffer);
    // Writes Ogg Vorbis.
    static void WriteOgg(const std::filesystem::path& path, const SampleBuffer& buffer);
};

} // namespace rk::test
