/*
 * Adds the mediation component and its three format adapters to the scene loader's shared type
 * registry, each under its class name as the string key.
 */
#include "sdk/ads/MAXMediationTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "sdk/ads/MAXMediation.h"

namespace QuorvelSDKSlim
{

void RegisterMAXMediationTypes()
{
    rk::TypeRegistry& registry = rk::TypeRegistry::Instance();
    registry.RegisterComponent<MAXMediation>("MAXMediation");
    registry.RegisterComponent<MAXBanner>("MAXBanner");
    registry.RegisterComponent<MAXInterstitial>("MAXInterstitial");
    registry.RegisterComponent<MAXRewardVideo>("MAXRewardVideo");
}

} // namespace QuorvelSDKSlim
