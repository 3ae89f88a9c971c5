#pragma once
// Finds clips by the reference a scene gives: a stock sound's name or a file path under the assets folder.

#include <memory>
#include <string>

namespace rk
{

class AudioClip;

// A cache of clips shared by every audio source; emptied whenever a world is torn down.
class AudioLibrary
{
public:
    // The clip for `reference`: a stock sound name ("kick", "music", ...) or a path under the assets folder
    // (AssetPaths, so it is found wherever the other assets are).
    // Throws std::runtime_error naming the reference when it is neither.
    static std::shared_ptr<AudioClip> Get(const std::string& reference);
    // Whether `reference` names a stock sound rather than a file.
    static bool IsStockSound(const std::string& reference);
    // Drops every cached clip (the device closes once nothing else holds it).
    static void Clear();
};

} // namespace rk
