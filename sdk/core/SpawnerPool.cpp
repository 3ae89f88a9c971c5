/*
 * Hands out copies of a template and takes them back for reuse instead of destroying them. Spawn
 * takes the last returned copy off the stack, or makes one when no live copy is left, and Despawn
 * pushes it back inactive. Each new copy is also recorded in SpawnedObjects, which the whole-pool
 * operations walk.
 */
#include "sdk/core/SpawnerPool.h"

#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"

#include <utility>

SpawnerPool::SpawnerPool(std::string i_PoolName, rk::GameObject* i_SpawnObj)
    : PoolName(std::move(i_PoolName)), SpawnObj(i_SpawnObj)
{
}

rk::GameObject* SpawnerPool::Spawn(const glm::vec3& i_Position, const glm::quat& i_Rotation,
                                   const SpawnedAction& i_SpawnedAction)
{
    rk::GameObject* object = PopLive();
    if (object)
    {
        object->transform()->SetPosition(i_Position);
        object->transform()->SetRotation(i_Rotation);
    }
    else
    {
        object = MakeCopy(i_Position, i_Rotation);
        if (!object)
            return nullptr;
    }
    // Activated after the pose is set, so a reused copy does not wake at its old place.
    object->SetActive(true);
    if (i_SpawnedAction)
        i_SpawnedAction(object);
    return object;
}

void SpawnerPool::Prespawn(int i_Count)
{
    // The copies stay out of the stack until the loop ends; despawning inside it would make each
    // turn reuse the same one. Kept copies count too: with 2 kept and a count of 3, only one is
    // made.
    std::vector<rk::GameObject*> spawned;
    for (int i = 0; i < i_Count; ++i)
        if (rk::GameObject* object = Spawn(glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f)))
            spawned.push_back(object);
    DespawnList(spawned);
}

void SpawnerPool::Despawn(rk::GameObject* i_Object)
{
    // A second push of a kept object would let two later spawns hand out the same one.
    if (!i_Object || IsKept(i_Object))
        return;
    AvailableObjects.push(i_Object);
    i_Object->SetActive(false);
}

void SpawnerPool::DespawnList(const std::vector<rk::GameObject*>& i_Objects)
{
    for (rk::GameObject* object : i_Objects)
        Despawn(object);
}

void SpawnerPool::DespawnAll()
{
    // Despawn never edits SpawnedObjects, so the list can be walked directly.
    for (const auto& object : SpawnedObjects)
        Despawn(object.Get());
}

void SpawnerPool::ClearPool()
{
    DespawnAll();
    AvailableObjects = {};
    SpawnedObjects.clear();
}

std::vector<rk::GameObject*> SpawnerPool::GetActiveSpawns() const
{
    std::vector<rk::GameObject*> active;
    for (const auto& object : SpawnedObjects)
        if (object && object->activeSelf())
            active.push_back(object.Get());
    return active;
}

bool SpawnerPool::IsKept(const rk::GameObject* i_Object) const
{
    // A stack cannot be searched in place; a copy of it can.
    std::stack<rk::Ref<rk::GameObject>> kept = AvailableObjects;
    for (; !kept.empty(); kept.pop())
        if (kept.top().Get() == i_Object)
            return true;
    return false;
}

rk::GameObject* SpawnerPool::PopLive()
{
    while (!AvailableObjects.empty())
    {
        rk::GameObject* object = AvailableObjects.top().Get();
        AvailableObjects.pop();
        if (object)
            return object;
    }
    return nullptr;
}

rk::GameObject* SpawnerPool::MakeCopy(const glm::vec3& i_Position, const glm::quat& i_Rotation)
{
    rk::GameObject* object = rk::Instantiate(SpawnObj.Get());
    if (!object)
        return nullptr;
    object->transform()->SetPosition(i_Position);
    object->transform()->SetRotation(i_Rotation);
    // Numbered by the list size before the copy joins it, so a pool named Coin starts with Coin
    // (0), then Coin (1). Spawner::PoolNameOf strips this suffix to find the pool, so the two must
    // agree on the format.
    object->name = PoolName + " (" + std::to_string(SpawnedObjects.size()) + ")";
    SpawnedObjects.emplace_back(object);
    return object;
}
