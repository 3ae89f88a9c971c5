/*
 * Enters the camera, progress, tile, display and level label components in the shared type
 * registry, each under the name the scene loader knows it by.
 */
#include "game/gameplay/GameplayCameraTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/CameraBehaviour.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/HUDManager.h"
#include "game/gameplay/LevelNumberText.h"
#include "game/gameplay/ProgressManager.h"
#include "game/gameplay/TileSupport.h"

void RegisterGameplayCameraTypes()
{
    rk::TypeRegistry& registry = rk::TypeRegistry::Instance();
    registry.RegisterComponent<CameraManager>("CameraManager");
    registry.RegisterComponent<CameraBehaviour>("CameraBehaviour");
    registry.RegisterComponent<ProgressManager>("ProgressManager");
    registry.RegisterComponent<TileSupport>("TileSupport");
    // The registered name leaves out the namespace that the C++ type needs.
    registry.RegisterComponent<QuorvelSDKSlim::UI::HUDManager>("HUDManager");
    registry.RegisterComponent<LevelNumberText>("LevelNumberText");
}
