#pragma once
// A pool of copies of one template object, keyed by a name: spawn reuses a despawned copy or makes one.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <stack>
#include <string>
#include <vector>

// The copies of `SpawnObj`: the inactive ones on a stack, every one made in a list.
class SpawnerPool
{
public:
    // Callback given each object as it is spawned.
    using SpawnedAction = std::function<void(rk::GameObject*)>;

    // A pool named `i_PoolName` making copies of `i_SpawnObj`.
    SpawnerPool(std::string i_PoolName, rk::GameObject* i_SpawnObj);

    // The pool's name; copies are named "<PoolName> (<n>)".
    std::string PoolName;
    // The template the copies are made from.
    rk::Ref<rk::GameObject> SpawnObj;
    // Inactive copies ready to reuse, the last despawned on top.
    std::stack<rk::Ref<rk::GameObject>> AvailableObjects;
    // Every copy this pool made.
    std::vector<rk::Ref<rk::GameObject>> SpawnedObjects;

    // An active copy at the given pose (reused or new); none when the template is gone.
    rk::GameObject* Spawn(const glm::vec3& i_Position, const glm::quat& i_Rotation,
                          const SpawnedAction& i_SpawnedAction = {});
    // Makes `i_Count` copies at the origin and despawns them, ready for later spawns.
    void Prespawn(int i_Count);
    // Deactivates `i_Object` and keeps it for reuse; none and objects already kept are ignored.
    void Despawn(rk::GameObject* i_Object);
    // Despawns each object of the list.
    void DespawnList(const std::vector<rk::GameObject*>& i_Objects);
    // Despawns every copy this pool made.
    void DespawnAll();
    // Despawns everything, then forgets every copy.
    void ClearPool();
    // The copies that are active now.
    std::vector<rk::GameObject*> GetActiveSpawns() const;

private:
    // Whether `i_Object` is among the kept inactive copies.
    bool IsKept(const rk::GameObject* i_Object) const;
    // Pops kept copies until a live one turns up; none when the stack runs dry.
    rk::GameObject* PopLive();
    // A new copy of the template at the given pose, recorded in SpawnedObjects.
    rk::GameObject* MakeCopy(const glm::vec3& i_Position, const glm::quat& i_Rotation);
};
