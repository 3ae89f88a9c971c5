#pragma once
// Finds clips by the reference a scene gives: a stock sound's name or a file path under the assets folder.

#include <filesystem>
#include <memory>
#include <string>

namespace rk
{

class AudioClip;

// A cache of clips shared by every audio source; emptied whenever a world is torn down.
class AudioLibrary
{
public:
    // The clip for `reference`: a stock sound name ("kick", "music", ...) or a path under the asset root.
    // Throws std::runtime_error naming the reference when it is neither.
    static std::shared_ptr<AudioClip> Get(const std::string& reference);
    // Whether `reference` names a stock sound rather than a file.
    static bool IsStockSound(const std::string& reference);
    // Folder that file references are relative to (default "assets").
    static void SetAssetRoot(std::filesystem::path root);
    // The folder file references are relative to.
    static const std::filesystem::path& AssetRoot();
    // Drops every cached clip (the device closes once nothing else holds it).
    static void Clear();
};

} // namespace rk
