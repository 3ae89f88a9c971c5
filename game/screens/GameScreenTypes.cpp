/*
 * Enters the five screen classes in the one shared type registry, each under a text name.
 */
#include "game/screens/GameScreenTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/screens/Screen_LevelCompleted.h"
#include "game/screens/Screen_LevelFailed.h"
#include "game/screens/Screen_LevelFailedwithRevive.h"
#include "game/screens/Screen_Settings.h"
#include "game/screens/Screen_Welcome.h"

void RegisterGameScreenTypes()
{
    rk::TypeRegistry& registry = rk::TypeRegistry::Instance();
    // The name is a separate literal, so renaming a class leaves its registered name unchanged
    // until the string is edited too.
    registry.RegisterComponent<Screen_Welcome>("Screen_Welcome");
    registry.RegisterComponent<Screen_Settings>("Screen_Settings");
    registry.RegisterComponent<Screen_LevelCompleted>("Screen_LevelCompleted");
    registry.RegisterComponent<Screen_LevelFailed>("Screen_LevelFailed");
    registry.RegisterComponent<Screen_LevelFailedwithRevive>("Screen_LevelFailedwithRevive");
}
