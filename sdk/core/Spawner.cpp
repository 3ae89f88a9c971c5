#include "sdk/core/Spawner.h"

#include "engine/core/World.h"
#include "sdk/core/SpawnerBreeder.h"

std::map<std::string, std::shared_ptr<SpawnerPool>>& Spawner::PoolList()
{
    static std::map<std::string, std::shared_ptr<SpawnerPool>> s_Pools;
    // The pools hold objects of one world; the next world starts without them.
    [[maybe_unused]] static const bool s_ClearedOnTeardown =
        (rk::World::AddTeardownHook([] { s_Pools.clear(); }), true);
    return s_Pools;
}

rk::GameObject* Spawner::CreateSpawn(rk::GameObject* i_Template, const glm::vec3& i_Position,
                                     const glm::quat& i_Rotation)
{
    return CreateSpawn(i_Template, i_Position, i_Rotation, {});
}

rk::GameObject* Spawner::CreateSpawn(rk::GameObject* i_Template, const glm::vec3& i_Position,
                                     const glm::quat& i_Rotation,
                                     const SpawnerPool::SpawnedAction& i_SpawnedAction)
{
    SpawnerPool* pool = PoolFor(i_Template);
    return pool ? pool->Spawn(i_Position, i_Rotation, i_SpawnedAction) : nullptr;
}

void Spawner::Prespawn(rk::GameObject* i_Template, int i_Count)
{
    if (SpawnerPool* pool = PoolFor(i_Template))
        pool->Prespawn(i_Count);
}

void Spawner::Despawn(rk::GameObject* i_Object)
{
    if (!i_Object)
        return;
    const auto found = PoolList().find(PoolNameOf(i_Object->name));
    if (found != PoolList().end())
        found->second->Despawn(i_Object);
    else
        rk::Object::Destroy(i_Object);
}

std::string Spawner::PoolNameOf(const std::string& i_CopyName)
{
    // Copies are named "<pool> (<n>)"; a name without the suffix names its pool as it is.
    const std::size_t open = i_CopyName.rfind('(');
    if (open == std::string::npos || open == 0)
        return i_CopyName;
    return i_CopyName.substr(0, open - 1);
}

SpawnerPool* Spawner::PoolFor(rk::GameObject* i_Template)
{
    if (!i_Template)
        return nullptr;
    const std::string& name = i_Template->name;
    std::shared_ptr<SpawnerPool>& registered = PoolList()[name];
    if (!registered)
    {
        if (!SpawnerBreeder::Get(name))
            SpawnerBreeder::Create(name, i_Template);
        // Both registries share the pool, so a copy spawned here despawns into the breeder's pool too.
        registered = SpawnerBreeder::SpawnPoolDict().at(name);
    }
    return registered.get();
}
