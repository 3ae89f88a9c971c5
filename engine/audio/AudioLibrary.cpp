#include "engine/audio/AudioLibrary.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/scene/AssetPaths.h"

#include <map>
#include <optional>
#include <stdexcept>

namespace rk
{

namespace
{
struct RegisteredSound
{
    double seconds = 0.0;
    AudioLibrary::SoundMaker make;
    // Made on first use and kept for the process: the clips go with each world, the samples need not.
    std::optional<SampleBuffer> samples;
};

struct LibraryState
{
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
    std::map<std::string, RegisteredSound> sounds;
};

LibraryState& State()
{
    static LibraryState state;
    // Cached clips keep the device open; a finished world must not keep either alive.
    static const bool registered = []
    {
        World::AddTeardownHook([] { AudioLibrary::Clear(); });
        return true;
    }();
    (void)registered;
    return state;
}

const SampleBuffer& SamplesOf(RegisteredSound& sound)
{
    if (!sound.samples)
        sound.samples = sound.make();
    return *sound.samples;
}

std::shared_ptr<AudioClip> ClipOf(std::shared_ptr<AudioDevice> device, const std::string& name,
                                  RegisteredSound& sound)
{
    // Nothing would hear the samples, so they are not worth making: the clip only keeps their time.
    if (!device->IsOpen())
        return AudioClip::Silent(std::move(device), name, sound.seconds);
    return AudioClip::FromSamples(std::move(device), name, SamplesOf(sound));
}

std::shared_ptr<AudioClip> Create(const std::string& reference)
{
    auto device = AudioDevice::Acquire();
    auto& sounds = State().sounds;
    if (auto found = sounds.find(reference); found != sounds.end())
        return ClipOf(std::move(device), reference, found->second);
    // Files are assets like any other: the same folder, and no way out of it.
    if (!AssetPaths::IsValid(reference))
        throw std::runtime_error("audio clip '" + reference + "': not a path inside the assets folder");
    return AudioClip::Load(device, AssetPaths::Resolve(reference).string());
}
} // namespace

void AudioLibrary::RegisterSound(const std::string& name, double seconds, SoundMaker make)
{
    LibraryState& state = State();
    state.sounds.insert_or_assign(name, RegisteredSound{seconds, std::move(make), std::nullopt});
    // A clip made from the sound it replaces must not be handed out any more.
    state.clips.erase(name);
}

bool AudioLibrary::IsRegisteredSound(const std::string& reference)
{
    return State().sounds.contains(reference);
}

std::vector<std::string> AudioLibrary::RegisteredSounds()
{
    std::vector<std::string> names;
    for (const auto& entry : State().sounds)
        names.push_back(entry.first);
    return names;
}

std::shared_ptr<AudioClip> AudioLibrary::Get(const std::string& reference)
{
    auto& clips = State().clips;
    auto found = clips.find(reference);
    if (found != clips.end())
        return found->second;
    auto clip = Create(reference);
    clips.emplace(reference, clip);
    return clip;
}

void AudioLibrary::Clear()
{
    State().clips.clear();
}

} // namespace rk
