#pragma once
// The SDK's settings asset.

#include "engine/scene/Fields.h"
#include "sdk/ads/AdsMediationEditor.h"
#include "sdk/analytics/AnalyticsEditor.h"
#include "sdk/core/GeneralSettings.h"
#include "sdk/core/SingletonAsset.h"
#include "sdk/remote/RemoteSettingsEditor.h"
#include "sdk/ui/RateUsEditor.h"

namespace QuorvelSDKSlim
{

// SDK and service settings, found as GameSettings::Instance().
class GameSettings final : public SingletonAsset<GameSettings>
{
public:
    // Switches for the whole SDK.
    GeneralSettings General;
    // Advertising network choice, SDK key and ad unit ids.
    AdsMediationEditor AdsMediation;
    // The remote-settings manager of the scene.
    RemoteSettingsEditor RemoteSettings;
    // Allowed values of the design-event service's custom dimensions.
    AnalyticsEditor Analytics;
    // Where and when the rate-us popup may appear.
    RateUsEditor RateUs;

    // The asset's serialised fields.
    static void DescribeFields(rk::Fields<GameSettings>& f)
    {
        f("General", &GameSettings::General)("AdsMediation", &GameSettings::AdsMediation)(
            "RemoteSettings", &GameSettings::RemoteSettings)("Analytics", &GameSettings::Analytics)(
            "RateUs", &GameSettings::RateUs);
    }
};

} // namespace QuorvelSDKSlim
