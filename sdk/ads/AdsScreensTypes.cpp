/*
 * Makes the advertising screens known to the engine's type registry under fixed names. The video
 * types go in first, then the AdConfiguration asset type with its loader, then the components. The
 * loader is only handed over here; when called, it reads one JSON document into a shared
 * AdConfiguration.
 */
#include "sdk/ads/AdsScreensTypes.h"

#include "engine/scene/AssetDocument.h"
#include "engine/scene/FieldReadContext.h"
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
#include "sdk/ads/VideoAdPlayerChunks.h"

namespace QuorvelSDKSlim
{

namespace
{
// Promoted applications are data documents named by the scene, not configurations found under resources/.
std::shared_ptr<const void> LoadAdConfiguration(const std::string& i_AssetPath, rk::AssetCache& i_Cache)
{
    // The result leaves as a pointer to const void, so its real type is known only from the type
    // index registered beside this loader; the two must keep naming the same class.
    const nlohmann::json document = rk::AssetDocument::Load(i_AssetPath);
    rk::FieldReadContext context(rk::AssetDocument::FileName(i_AssetPath), &i_Cache, false);
    return rk::ReadConfigurationAsset<AdConfiguration>(document, "AdConfiguration", context);
}
} // namespace

void RegisterAdsScreensTypes()
{
    // The promotion's clips are the video module's assets.
    rk::RegisterVideoTypes();
    rk::TypeRegistry& registry = rk::TypeRegistry::Instance();
    registry.RegisterAssetType(rk::AssetType{"AdConfiguration", std::type_index(typeid(AdConfiguration)),
                                             LoadAdConfiguration, false});
    // Each component is registered under its class name, but the string is separate from the
    // class: renaming the class does not change the name it is looked up by.
    registry.RegisterComponent<AdsBannerBgPanel>("AdsBannerBgPanel");
    registry.RegisterComponent<BannerHelpManager>("BannerHelpManager");
    registry.RegisterComponent<AdsInterstitialPreview>("AdsInterstitialPreview");
    registry.RegisterComponent<AdsScreensDummy>("AdsScreensDummy");
    registry.RegisterComponent<AdsDebugButtons>("AdsDebugButtons");
    registry.RegisterComponent<CrossPromoVid>("CrossPromoVid");
    registry.RegisterComponent<VideoAdPlayer>("VideoAdPlayer");
    registry.RegisterComponent<VideoAdPlayerChunks>("VideoAdPlayerChunks");
}

} // namespace QuorvelSDKSlim
