/*
 * Enters the enemy, floor, obstacle, cube, pool and effect components in the shared type registry,
 * pairing each C++ class with the name it is looked up by. The calls do not use one another's
 * results.
 */
#include "game/gameplay/GameplayWorldTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/DestructableFloor.h"
#include "game/gameplay/EnemyController.h"
#include "game/gameplay/EnemyTypeSelector.h"
#include "game/gameplay/ExplodingObjectBase.h"
#include "game/gameplay/FixedTimeParticleSystem.h"
#include "game/gameplay/FloorManager.h"
#include "game/gameplay/ObstacleMover.h"
#include "game/gameplay/PoolManager.h"
#include "game/gameplay/SideCubes.h"
#include "game/gameplay/TriggerCheckBase.h"
#include "game/gameplay/end_cubes.h"
#include "game/gameplay/triggerControl.h"

void RegisterGameplayWorldTypes()
{
    rk::TypeRegistry& registry = rk::TypeRegistry::Instance();
    // The template argument picks the class and the string is its key, so a new component needs
    // both here as well as its header above.
    registry.RegisterComponent<EnemyController>("EnemyController");
    registry.RegisterComponent<EnemyTypeSelector>("EnemyTypeSelector");
    registry.RegisterComponent<FloorManager>("FloorManager");
    registry.RegisterComponent<triggerControl>("triggerControl");
    registry.RegisterComponent<ObstacleMover>("ObstacleMover");
    registry.RegisterComponent<DestructableFloor>("DestructableFloor");
    registry.RegisterComponent<SideCubes>("SideCubes");
    registry.RegisterComponent<end_cubes>("end_cubes");
    // From here on the classes live in the SDK namespace, but their keys are the bare class names.
    registry.RegisterComponent<QuorvelSDKSlim::PoolManager>("PoolManager");
    registry.RegisterComponent<QuorvelSDKSlim::ExplodingObjectBase>("ExplodingObjectBase");
    registry.RegisterComponent<QuorvelSDKSlim::TriggerCheckBase>("TriggerCheckBase");
    registry.RegisterComponent<QuorvelSDKSlim::FixedTimeParticleSystem>("FixedTimeParticleSystem");
}
