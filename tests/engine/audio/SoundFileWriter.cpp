/*
 * Encodes mono sample buffers into sound files. WriteWav lays out the header by hand and then the
 * 16-bit samples. WriteOgg runs the samples through the Vorbis encoder, whose packets are gathered
 * into Ogg pages and written by WritePages.
 */
#include "SoundFileWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace rk::test
{

namespace
{
// Writes the lowest byte first, whatever the machine's own byte order: 48000 (0xBB80) in four
// bytes becomes 80 BB 00 00.
void PutLe(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xFF));
}

// Without flush only pages that are full enough come out, which keeps them large; with flush
// whatever is pending is forced out.
void WritePages(std::ofstream& out, ogg_stream_state& stream, bool flush)
{
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page))
    {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}
} // namespace

void SoundFileWriter::WriteWav(const std::filesystem::path& path, const SampleBuffer& buffer)
{
    std::ofstream out(path, std::ios::binary);
    std::uint32_t dataBytes = std::uint32_t(buffer.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. For 100 samples it is 236.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2); // PCM
    PutLe(out, 1, 2); // mono
    PutLe(out, std::uint32_t(buffer.sampleRate), 4);
    PutLe(out, std::uint32_t(buffer.sampleRate * 2), 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    // Clamping comes before scaling, so a sample of 1.5 becomes 32767 instead of wrapping to a
    // negative value.
    for (float sample : buffer.samples)
        PutLe(
            out,
            std::uint32_t(std::uint16_t(std::int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767)))),
            2);
}

void SoundFileWriter::WriteOgg(const std::filesystem::path& path, const SampleBuffer& buffer)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, buffer.sampleRate, 0.4f) != 0)
        throw std::runtime_error("vorbis encoder refused the format");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::ofstream out(path, std::ios::binary);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushed so that the audio starts on a fresh page after the three headers, as Ogg Vorbis
    // requires.
    WritePages(out, stream, true);

    int frames = int(buffer.samples.size());
    float** input = vorbis_analysis_buffer(&dsp, frames);
    std::copy(buffer.samples.begin(), buffer.samples.end(), input[0]);
    vorbis_analysis_wrote(&dsp, frames);
    // Writing zero frames marks the end of the input, so the encoder emits its last blocks.
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1)
    {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet))
        {
            ogg_stream_packetin(&stream, &packet);
            WritePages(out, stream, false);
        }
    }
    // Pushes out the final page, which is usually not full.
    WritePages(out, stream, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

} // namespace rk::test
