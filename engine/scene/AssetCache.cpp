/*
 * Loads assets on demand and keeps one shared instance per type and path. A loader receives the
 * cache itself, so references inside an asset come back through Load, and the set of keys in
 * progress turns a reference loop into an error.
 */
#include "engine/scene/AssetCache.h"

#include "engine/core/World.h"
#include "engine/scene/AssetDocument.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/TypeRegistry.h"

namespace rk
{

AssetCache& AssetCache::Of(World& world)
{
    if (AssetCache* cache = world.GetSystem<AssetCache>())
        return *cache;
    return world.AddSystem(std::make_unique<AssetCache>());
}

std::shared_ptr<const void> AssetCache::Load(std::type_index type, const std::string& assetPath)
{
    const Key key{type, assetPath};
    // Recorded before the lookup, so cache hits and requests that later fail are listed too.
    if (m_Requests)
        m_Requests->push_back(key);
    if (const auto found = m_Loaded.find(key); found != m_Loaded.end())
        return found->second;
    const AssetType* assetType = TypeRegistry::Instance().FindAsset(type);
    if (!assetType)
        throw SceneError(AssetDocument::FileName(assetPath), "",
                         "no asset type registered for this reference");
    // Assets that refer to each other in a loop would otherwise recurse until the stack runs out.
    if (!m_Loading.insert(key).second)
        throw SceneError(AssetDocument::FileName(assetPath), "",
                         "asset refers to itself through its references");
    // Removes the mark on exceptions as well, so a retry after a failed load is not taken for a
    // loop.
    struct LoadingGuard
    {
        std::set<Key>& loading;
        const Key& key;
        ~LoadingGuard() { loading.erase(key); }
    } guard{m_Loading, key};
    std::shared_ptr<const void> asset = assetType->load(assetPath, *this);
    // Reached only when the loader returned, so a load that throws leaves no entry.
    m_Loaded.emplace(key, asset);
    return asset;
}

bool AssetCache::Contains(std::type_index type, const std::string& assetPath) const
{
    return m_Loaded.count(Key{type, assetPath}) > 0;
}

} // namespace rk
