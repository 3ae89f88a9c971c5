#pragma once
// A sound ready to play: decoded from a file or converted from samples into the mixer's format.

#include "engine/audio/SampleBuffer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace rk
{

class AudioDevice;

// Immutable decoded sound; keeps the device open for as long as it exists.
class AudioClip
{
public:
    // Converts samples to the device's format; `name` identifies the clip in logs and scenes.
    static std::shared_ptr<AudioClip> FromSamples(std::shared_ptr<AudioDevice> device, std::string name,
                                                  const SampleBuffer& buffer);
    // Decodes a WAV or OGG file (an empty clip on a silent device); throws std::runtime_error naming
    // the file when it cannot be read.
    static std::shared_ptr<AudioClip> Load(std::shared_ptr<AudioDevice> device, const std::string& path);
    // A clip that plays for `seconds` without a sound, for a device nobody hears.
    static std::shared_ptr<AudioClip> Silent(std::shared_ptr<AudioDevice> device, std::string name,
                                             double seconds);

    // Stops any channel still playing the clip and frees it.
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The clip's name (a registered sound's name or the file path).
    const std::string& Name() const { return m_Name; }
    // Length in seconds as it plays on the device.
    double Length() const { return m_Length; }
    // The mixer's chunk, null when the device is silent.
    Mix_Chunk* Chunk() const { return m_Chunk; }

private:
    // Clips are made by the loaders only.
    AudioClip(std::shared_ptr<AudioDevice> device, std::string name);
    // A clip that keeps time but makes no sound, for a device without a mixer; a missing file still throws.
    static std::shared_ptr<AudioClip> LoadSilent(std::shared_ptr<AudioDevice> device,
                                                 const std::string& path);

    // Keeps the mixer open while the chunk lives.
    std::shared_ptr<AudioDevice> m_Device;
    // The registered sound's name or the file path.
    std::string m_Name;
    // Samples converted to the device format; the chunk points into them.
    std::vector<std::uint8_t> m_Pcm;
    // The mixer's view of the samples, null when silent.
    Mix_Chunk* m_Chunk = nullptr;
    // Seconds the clip plays for.
    double m_Length = 0.0;
};

} // namespace rk
