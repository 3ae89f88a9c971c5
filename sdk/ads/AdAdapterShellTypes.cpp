/*
 * Registers eight components with the type registry, the same four roles for each of two networks:
 * mediation, banner, interstitial and reward video. Each string equals its class name and is the
 * key for scene files, so renaming a class should leave its string alone.
 */
#include "sdk/ads/AdAdapterShellTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "sdk/ads/IronSourceMediation.h"
#include "sdk/ads/OrlanMediation.h"

namespace QuorvelSDKSlim
{

void RegisterAdAdapterShellTypes()
{
    rk::TypeRegistry& registry = rk::TypeRegistry::Instance();
    registry.RegisterComponent<IronSourceMediation>("IronSourceMediation");
    registry.RegisterComponent<IronSourceBanner>("IronSourceBanner");
    registry.RegisterComponent<IronSourceInterstitial>("IronSourceInterstitial");
    registry.RegisterComponent<IronSourceRewardVideo>("IronSourceRewardVideo");
    registry.RegisterComponent<OrlanMediation>("OrlanMediation");
    registry.RegisterComponent<OrlanBanner>("OrlanBanner");
    registry.RegisterComponent<OrlanInterstitial>("OrlanInterstitial");
    registry.RegisterComponent<OrlanRewardVideo>("OrlanRewardVideo");
}

} // namespace QuorvelSDKSlim
