#pragma once
// Registration of the advertising screens' component and asset types: banner background, dummy ads,
// interstitial preview, test panel and cross-promotion.

namespace QuorvelSDKSlim
{

// Registers the types with the scene's type registry; safe to call again.
void RegisterAdsScreensTypes();

} // namespace QuorvelSDKSlim
