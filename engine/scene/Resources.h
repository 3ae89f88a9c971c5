#pragma once
// Configuration assets: JSON documents under assets/resources/ ({"format":1,"type":"GameConfig",...}),
// loaded once per world and shared.

#include "engine/core/World.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/SceneError.h"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace rk
{

// Finds and loads configuration assets of registered types in the current world.
class Resources
{
public:
    // The asset at `path` under assets/resources ("GameConfig" or "levels/Level1.json"); null when the file
    // does not exist. A broken file throws SceneError.
    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path)
    {
        const std::string assetPath = AssetPathOf(path);
        if (!Exists(assetPath))
            return nullptr;
        return AssetCache::Of(World::Current()).Load<T>(assetPath);
    }

    // Every document under assets/resources whose "type" is T's registered name, in path order.
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll()
    {
        std::vector<std::shared_ptr<const T>> found;
        AssetCache& cache = AssetCache::Of(World::Current());
        for (const std::string& assetPath : DocumentsOfType(RegisteredName(std::type_index(typeid(T)))))
            found.push_back(cache.Load<T>(assetPath));
        return found;
    }

    // The asset path of a resource path ("GameConfig" -> "resources/GameConfig.json").
    static std::string AssetPathOf(const std::string& path);
    // Reads every document under assets/resources, loads the configuration ones and requires one of each
    // registered configuration type; throws SceneError naming the first file missing, unreadable or broken.
    static void CheckAll();

private:
    // Whether a valid asset path names a regular file.
    static bool Exists(const std::string& assetPath);
    // The registered name of configuration asset type `type`; throws when it is not registered.
    static std::string RegisteredName(std::type_index type);
    // Asset paths of the documents under resources/ whose type is `typeName`.
    static std::vector<std::string> DocumentsOfType(const std::string& typeName);
    // Asset paths of every JSON file under resources/, in path order.
    static std::vector<std::string> Documents();
};

} // namespace rk
