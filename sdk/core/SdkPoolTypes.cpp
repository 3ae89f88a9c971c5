/*
 * Adds the two spawner components to the shared type registry, each under a name equal to its
 * class name.
 */
#include "sdk/core/SdkPoolTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "sdk/core/Spawner.h"
#include "sdk/core/SpawnerBreeder.h"

namespace QuorvelSDKSlim
{

void RegisterSdkPoolTypes()
{
    rk::TypeRegistry& registry = rk::TypeRegistry::Instance();
    registry.RegisterComponent<Spawner>("Spawner");
    registry.RegisterComponent<SpawnerBreeder>("SpawnerBreeder");
}

} // namespace QuorvelSDKSlim
