/*
 * Makes the game's manager components and its configuration asset known to the type registry by
 * name, then gives the SDK a way to reach that configuration.
 */
#include "game/core/GameCoreTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/config/GameConfig.h"
#include "game/core/AdsManager.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StorageManager.h"

namespace QuorvelSDKSlim
{

void RegisterGameCoreTypes()
{
    rk::TypeRegistry& registry = rk::TypeRegistry::Instance();
    registry.RegisterComponent<GameManager>("GameManager");
    registry.RegisterComponent<StorageManager>("StorageManager");
    registry.RegisterComponent<SoundManager>("SoundManager");
    registry.RegisterComponent<AnalyticsManager>("AnalyticsManager");
    registry.RegisterComponent<AdsManager>("AdsManager");
    registry.RegisterAsset<GameConfig>("GameConfig");
    // SDK code knows only GameConfigBase; the lambda looks the asset up when called, not when it
    // is created.
    GameConfigBase::SetLoader([]() -> GameConfigBase* { return GameConfig::Instance(); });
}

} // namespace QuorvelSDKSlim
