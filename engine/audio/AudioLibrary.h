#pragma once
// Finds clips by the reference a scene gives: a registered sound's name or a file path under the assets
// folder.

#include "engine/audio/SampleBuffer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rk
{

class AudioClip;

// A cache of clips shared by every audio source; emptied whenever a world is torn down. The sounds a game
// makes in code are registered here by name and made at most once per process.
class AudioLibrary
{
public:
    // Makes the samples of a registered sound; the same call must always give the same samples.
    using SoundMaker = std::function<SampleBuffer()>;

    // Registers the sound called `name`, lasting `seconds`, made by `make` the first time a device that
    // mixes needs it; a device nobody hears only keeps its time. Registering a name again replaces it.
    static void RegisterSound(const std::string& name, double seconds, SoundMaker make);
    // Whether `reference` names a registered sound rather than a file.
    static bool IsRegisteredSound(const std::string& reference);
    // The registered names, sorted.
    static std::vector<std::string> RegisteredSounds();

    // The clip for `reference`: a registered sound's name or a path under the assets folder
    // (AssetPaths, so it is found wherever the other assets are).
    // Throws std::runtime_error naming the reference when it is neither.
    static std::shared_ptr<AudioClip> Get(const std::string& reference);
    // Drops every cached clip (the device closes once nothing else holds it); registered samples stay.
    static void Clear();
};

} // namespace rk
