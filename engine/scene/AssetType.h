#pragma once
// What the registry knows about one asset type: its name and how a file becomes an instance.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace rk
{

class AssetCache;

// A registered asset type (configuration assets, prefabs, or any loader another module adds).
struct AssetType
{
    // Name used in documents' "type" ("GameConfig").
    std::string name;
    // The C++ type.
    std::type_index type;
    // Loads `assetPath`; throws SceneError. Nested assets load through `cache`.
    std::function<std::shared_ptr<const void>(const std::string& assetPath, AssetCache& cache)> load;
    // Whether it is a configuration document found by Resources::LoadAll.
    bool configuration = false;
};

} // namespace rk
