#include "sdk/ads/AdsScreensTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/video/RegisterVideoTypes.h"
#include "sdk/ads/AdConfiguration.h"
#include "sdk/ads/AdsBannerBgPanel.h"
#include "sdk/ads/AdsDebugButtons.h"
#include "sdk/ads/AdsInterstitialPreview.h"
#include "sdk/ads/AdsScreensDummy.h"
#include "sdk/ads/BannerHelpManager.h"
#include "sdk/ads/CrossPromoVid.h"
#include "sdk/ads/VideoAdPlayer.h"

namespace QuorvelSDKSlim
{

void RegisterAdsScreensTypes()
{
    // The promotion's clips are the video module's assets.
    rk::RegisterVideoTypes();
    rk::TypeRegistry& registry = rk::TypeRegistry::Instance();
    registry.RegisterAsset<AdConfiguration>("AdConfiguration");
    registry.RegisterComponent<AdsBannerBgPanel>("AdsBannerBgPanel");
    registry.RegisterComponent<BannerHelpManager>("BannerHelpManager");
    registry.RegisterComponent<AdsInterstitialPreview>("AdsInterstitialPreview");
    registry.RegisterComponent<AdsScreensDummy>("AdsScreensDummy");
    registry.RegisterComponent<AdsDebugButtons>("AdsDebugButtons");
    registry.RegisterComponent<CrossPromoVid>("CrossPromoVid");
    registry.RegisterComponent<VideoAdPlayer>("VideoAdPlayer");
}

} // namespace QuorvelSDKSlim
