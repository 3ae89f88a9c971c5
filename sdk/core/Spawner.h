#pragma once
// Spawning by template: each template object's name selects (or creates) the pool its copies come from.

#include "sdk/core/ComponentSingletonExt.h"
#include "sdk/core/SpawnerPool.h"

#include <map>
#include <memory>
#include <string>

// Static spawn and despawn calls routed to the pool named after the template.
class Spawner : public ComponentSingletonExt<Spawner>
{
public:
    // The pools used so far, by name; emptied when a world is torn down.
    static std::map<std::string, std::shared_ptr<SpawnerPool>>& PoolList();

    // A copy of `i_Template` at the given pose, from the pool named after the template.
    static rk::GameObject* CreateSpawn(rk::GameObject* i_Template, const glm::vec3& i_Position,
                                       const glm::quat& i_Rotation);
    // The same, calling `i_SpawnedAction` with the spawned object.
    static rk::GameObject* CreateSpawn(rk::GameObject* i_Template, const glm::vec3& i_Position,
                                       const glm::quat& i_Rotation,
                                       const SpawnerPool::SpawnedAction& i_SpawnedAction);
    // Returns a copy to the pool its name points at ("Coin (3)" -> "Coin"); destroys it when there is none.
    static void Despawn(rk::GameObject* i_Object);
    // Makes `i_Count` copies of `i_Template` ahead of time in the pool named after it.
    static void Prespawn(rk::GameObject* i_Template, int i_Count);

    // The pool name a copy's name points at: the text before its last " (".
    static std::string PoolNameOf(const std::string& i_CopyName);

private:
    // The pool named after `i_Template`: registered here, else the breeder's, else a new breeder pool.
    static SpawnerPool* PoolFor(rk::GameObject* i_Template);
};
