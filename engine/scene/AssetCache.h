#pragma once
// The assets one world has loaded, by type and path, so every reference to a file shares one instance.

#include "engine/core/WorldSystem.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace rk
{

class World;

// Per-world cache of loaded assets.
class AssetCache final : public WorldSystem
{
public:
    // An asset is known by its registered type and its path.
    using Key = std::pair<std::type_index, std::string>;

    // The cache of `world`, created on first use.
    static AssetCache& Of(World& world);

    // The asset of type T at `assetPath`, loading it on first use; throws SceneError.
    template <class T>
    std::shared_ptr<const T> Load(const std::string& assetPath)
    {
        return std::static_pointer_cast<const T>(Load(std::type_index(typeid(T)), assetPath));
    }
    // The asset of registered type `type` at `assetPath`; throws SceneError.
    std::shared_ptr<const void> Load(std::type_index type, const std::string& assetPath);
    // Whether the asset is loaded.
    bool Contains(std::type_index type, const std::string& assetPath) const;
    // Every loaded asset of type T, by path.
    template <class T>
    std::vector<std::shared_ptr<const T>> LoadedOf() const
    {
        std::vector<std::shared_ptr<const T>> assets;
        for (const auto& [key, asset] : m_Loaded)
            if (key.first == std::type_index(typeid(T)))
                assets.push_back(std::static_pointer_cast<const T>(asset));
        return assets;
    }
    // Number of loaded assets.
    std::size_t size() const { return m_Loaded.size(); }
    // Forgets every asset (holders keep theirs alive).
    void Clear() { m_Loaded.clear(); }
    // From now on appends every asset asked for, found or loaded, to `requests` (null stops); returns the
    // list it replaces, so that scopes nest.
    std::vector<Key>* RecordRequests(std::vector<Key>* requests)
    {
        return std::exchange(m_Requests, requests);
    }

private:
    // Assets loaded so far, type-erased.
    std::map<Key, std::shared_ptr<const void>> m_Loaded;
    // Assets being loaded right now, to catch an asset that needs itself.
    std::set<Key> m_Loading;
    // Where requests are recorded, if anywhere.
    std::vector<Key>* m_Requests = nullptr;
};

} // namespace rk
