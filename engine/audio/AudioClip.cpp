/*
 * Turns sample buffers and sound files into clips whose data already matches the open mixer's
 * rate, format and channel count. Ogg files are decoded to samples and then take the same path as
 * sounds made in code, while other files go to the mixer's own loader. With no mixer running, a
 * clip carries only a length and a null chunk. Each clip shares ownership of its device, because
 * the chunk has to be freed through that device's mixer while it is still open.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/audio/VorbisDecoder.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace rk
{

namespace
{
// Resamples and reformats mono floats to the device's layout. SDL_AudioCVT converts the buffer whole;
// a streaming converter keeps its resampler's tail back and would cut the sound short.
std::vector<std::uint8_t> ConvertToDevice(const AudioDevice& device, const SampleBuffer& buffer)
{
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, Uint8(buffer.channels), buffer.sampleRate, device.Format(),
                          Uint8(device.Channels()), device.Frequency()) < 0)
        throw std::runtime_error(std::string("audio conversion unavailable: ") + SDL_GetError());
    std::size_t inputBytes = buffer.samples.size() * sizeof(float);
    // The conversion runs in place, so the buffer needs room for its largest stage, len_mult times
    // the input. One second of 48000 Hz mono floats is 192000 bytes and becomes 384000 as stereo.
    std::vector<std::uint8_t> data(inputBytes * std::size_t(cvt.len_mult));
    std::memcpy(data.data(), buffer.samples.data(), inputBytes);
    cvt.buf = data.data();
    cvt.len = int(inputBytes);
    if (SDL_ConvertAudio(&cvt) < 0)
        throw std::runtime_error(std::string("audio conversion failed: ") + SDL_GetError());
    // Cuts off leftover working space, which would otherwise be played as sound and counted in the
    // length.
    data.resize(std::size_t(cvt.len_cvt));
    return data;
}

// Judges by the extension alone, in any letter case, so "Hit.OGG" matches whatever the file holds.
bool IsOggFile(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".ogg" || extension == ".oga";
}

// For stereo floats at 48000 Hz, 384000 bytes / 8 / 48000 gives 1.0 second.
double ChunkLength(const AudioDevice& device, const Mix_Chunk& chunk)
{
    return double(chunk.alen) / device.BytesPerFrame() / device.Frequency();
}
} // namespace

AudioClip::AudioClip(std::shared_ptr<AudioDevice> device, std::string name)
    : m_Device(std::move(device)), m_Name(std::move(name))
{
}

AudioClip::~AudioClip()
{
    // The mixer halts channels still playing a chunk it frees; the buffer goes after that.
    if (m_Chunk)
        m_Device->Mixer().Mix_FreeChunk(m_Chunk);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::shared_ptr<AudioDevice> device, std::string name,
                                                  const SampleBuffer& buffer)
{
    if (buffer.sampleRate <= 0 || buffer.channels <= 0)
        throw std::invalid_argument("audio clip '" + name + "': sample rate and channels must be positive");
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(device), std::move(name)));
    const AudioDevice& output = *clip->m_Device;
    // Stays the length of a silent or empty clip; one with a chunk is measured again after
    // conversion.
    clip->m_Length = buffer.Duration();
    if (!output.IsOpen() || buffer.samples.empty())
        return clip;
    clip->m_Pcm = ConvertToDevice(output, buffer);
    if (clip->m_Pcm.empty())
        return clip;
    // The chunk borrows m_Pcm instead of copying it, so m_Pcm must not be resized or reassigned
    // while the chunk lives.
    clip->m_Chunk = output.Mixer().Mix_QuickLoad_RAW(clip->m_Pcm.data(), Uint32(clip->m_Pcm.size()));
    if (!clip->m_Chunk)
        throw std::runtime_error("audio clip '" + clip->m_Name + "': " + Mix_GetError());
    clip->m_Length = ChunkLength(output, *clip->m_Chunk);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(std::shared_ptr<AudioDevice> device, const std::string& path)
{
    if (!device->IsOpen())
        return LoadSilent(std::move(device), path);
    if (IsOggFile(path))
        return FromSamples(std::move(device), path, VorbisDecoder::Decode(path));
    // This chunk owns its converted samples, so m_Pcm stays empty on this path.
    Mix_Chunk* chunk = device->Mixer().Mix_LoadWAV(path.c_str());
    if (!chunk)
        throw std::runtime_error("audio clip '" + path + "': " + Mix_GetError());
    std::shared_ptr<AudioClip> clip(new AudioClip(device, path));
    clip->m_Chunk = chunk;
    clip->m_Length = ChunkLength(*device, *chunk);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadSilent(std::shared_ptr<AudioDevice> device, const std::string& path)
{
    // Without a mixer nothing can be decoded, but a missing file is still an error worth stopping for.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
        throw std::runtime_error("audio clip '" + path + "': " + SDL_GetError());
    SDL_RWclose(file);
    // The file was opened but not read, so its duration is unknown and the length is 0.
    return Silent(std::move(device), path, 0.0);
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::shared_ptr<AudioDevice> device, std::string name,
                                             double seconds)
{
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(device), std::move(name)));
    clip->m_Length = seconds;
    return clip;
}

} // namespace rk
