#include "engine/audio/AudioLibrary.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/World.h"
#include "engine/scene/AssetPaths.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace rk
{

namespace
{
struct LibraryState
{
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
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

std::shared_ptr<AudioClip> Create(const std::string& reference)
{
    auto device = AudioDevice::Acquire();
    if (auto samples = SoundSynth::ByName(reference))
        return AudioClip::FromSamples(device, reference, *samples);
    // Files are assets like any other: the same folder, and no way out of it.
    if (!AssetPaths::IsValid(reference))
        throw std::runtime_error("audio clip '" + reference + "': not a path inside the assets folder");
    return AudioClip::Load(device, AssetPaths::Resolve(reference).string());
}
} // namespace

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

bool AudioLibrary::IsStockSound(const std::string& reference)
{
    const auto& names = SoundSynth::Names();
    return std::find(names.begin(), names.end(), reference) != names.end();
}

void AudioLibrary::Clear()
{
    State().clips.clear();
}

} // namespace rk
