/*
 * Makes the core manager components and the settings asset known to the type registry, each under
 * a text name.
 */
#include "sdk/core/SdkCoreTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/analytics/AnalyticsManagerBase.h"
#include "sdk/core/GameManagerBase.h"
#include "sdk/core/GameSettings.h"
#include "sdk/core/HapticManager.h"
#include "sdk/core/InputManager.h"
#include "sdk/core/Managers.h"
#include "sdk/core/StorageManagerBase.h"
#include "sdk/remote/RemoteSettingsManager.h"
#include "sdk/ui/InteractionManager.h"

namespace QuorvelSDKSlim
{

void RegisterSdkCoreTypes()
{
    rk::TypeRegistry& registry = rk::TypeRegistry::Instance();
    registry.RegisterComponent<Managers>("Managers");
    registry.RegisterComponent<InputManager>("InputManager");
    registry.RegisterComponent<HapticManager>("HapticManager");
    // GameSettings is registered as an asset, not a component; ManagersBase reads its debug flag
    // when the holder wakes.
    registry.RegisterAsset<GameSettings>("GameSettings");
}

} // namespace QuorvelSDKSlim
