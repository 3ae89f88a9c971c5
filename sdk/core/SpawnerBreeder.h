#pragma once
// The registry that makes and keeps name-keyed spawner pools.

#include "sdk/core/ComponentSingletonExt.h"
#include "sdk/core/SpawnerPool.h"

#include <map>
#include <memory>
#include <string>

// Makes spawner pools and finds them again by name.
class SpawnerBreeder : public ComponentSingletonExt<SpawnerBreeder>
{
public:
    // Every pool made, by name; emptied when a world is torn down.
    static std::map<std::string, std::shared_ptr<SpawnerPool>>& SpawnPoolDict();

    // Makes a pool named `i_PoolName` copying `i_Object` and registers it, replacing one of that name.
    static SpawnerPool* Create(const std::string& i_PoolName, rk::GameObject* i_Object);
    // The pool named `i_PoolName`, or none.
    static SpawnerPool* Get(const std::string& i_PoolName);
    // Forgets the pool named `i_PoolName`.
    static void Remove(const std::string& i_PoolName);
    // Forgets every pool.
    static void RemoveAll();
};
