/*
 * Enters the level, player, ball and trigger components in the shared type registry, pairing each
 * C++ class with a name string. Renaming a class here must leave its string alone, or scenes
 * written with the old name no longer match.
 */
#include "game/gameplay/GameplayCoreTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/AnimationTrigger.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/BallTrigger.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerController.h"

void RegisterGameplayCoreTypes()
{
    rk::TypeRegistry& registry = rk::TypeRegistry::Instance();
    registry.RegisterComponent<Level>("Level");
    registry.RegisterComponent<LevelManager>("LevelManager");
    registry.RegisterComponent<PlayerController>("PlayerController");
    registry.RegisterComponent<AnimationTrigger>("AnimationTrigger");
    registry.RegisterComponent<BallTrigger>("BallTrigger");
    registry.RegisterComponent<BallManager>("BallManager");
}
