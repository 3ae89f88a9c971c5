/*
 * Decodes a whole Ogg Vorbis file through libvorbisfile into one interleaved buffer, with the rate
 * and channel count read at opening. Failures are thrown as errors that name the path.
 */
#include "engine/audio/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <stdexcept>

namespace rk
{

namespace
{
std::runtime_error DecodeError(const std::string& path, const std::string& why)
{
    return std::runtime_error("audio clip '" + path + "': " + why);
}
} // namespace

SampleBuffer VorbisDecoder::Decode(const std::string& path)
{
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0)
        throw DecodeError(path, "not a readable Ogg Vorbis file");
    const vorbis_info* info = ov_info(&file, -1);
    SampleBuffer buffer;
    buffer.sampleRate = int(info->rate);
    buffer.channels = info->channels;
    for (;;)
    {
        float** pcm = nullptr;
        int section = 0;
        // Returns at most 4096 frames and often fewer; 0 is the end of the file and a negative
        // value a data error.
        long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames == 0)
            break;
        // A chained stream that changes its layout midway cannot be one clip.
        if (frames < 0 || ov_info(&file, section)->channels != buffer.channels)
        {
            ov_clear(&file);
            throw DecodeError(path, "corrupt or mixed-layout Ogg Vorbis data");
        }
        // The decoder returns one array per channel, so frames form the outer loop: stereo is
        // stored as left 0, right 0, left 1, right 1.
        for (long frame = 0; frame < frames; ++frame)
            for (int channel = 0; channel < buffer.channels; ++channel)
                buffer.samples.push_back(pcm[channel][frame]);
    }
    ov_clear(&file);
    return buffer;
}

} // namespace rk
