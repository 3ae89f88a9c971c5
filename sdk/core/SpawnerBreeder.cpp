/*
 * Keeps one shared pool per name in a map that lives inside a function, so it is built on first
 * use and the other methods reach it through SpawnPoolDict.
 */
#include "sdk/core/SpawnerBreeder.h"

#include "engine/core/World.h"

std::map<std::string, std::shared_ptr<SpawnerPool>>& SpawnerBreeder::SpawnPoolDict()
{
    static std::map<std::string, std::shared_ptr<SpawnerPool>> s_Pools;
    // The pools hold objects of one world; the next world starts without them.
    [[maybe_unused]] static const bool s_ClearedOnTeardown =
        (rk::World::AddTeardownHook([] { s_Pools.clear(); }), true);
    return s_Pools;
}

SpawnerPool* SpawnerBreeder::Create(const std::string& i_PoolName, rk::GameObject* i_Object)
{
    auto pool = std::make_shared<SpawnerPool>(i_PoolName, i_Object);
    SpawnPoolDict()[i_PoolName] = pool;
    // A non-owning pointer, valid while some registry still shares the pool.
    return pool.get();
}

SpawnerPool* SpawnerBreeder::Get(const std::string& i_PoolName)
{
    const auto found = SpawnPoolDict().find(i_PoolName);
    return found == SpawnPoolDict().end() ? nullptr : found->second.get();
}

void SpawnerBreeder::Remove(const std::string& i_PoolName)
{
    // Drops this registry's share only; a pool that Spawner also holds stays alive in its list.
    SpawnPoolDict().erase(i_PoolName);
}

void SpawnerBreeder::RemoveAll()
{
    SpawnPoolDict().clear();
}
