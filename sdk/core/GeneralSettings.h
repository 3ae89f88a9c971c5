#pragma once
// The general group of the SDK settings.

#include "engine/scene/Fields.h"

#include <string>

namespace QuorvelSDKSlim
{

// Switches that apply to the whole SDK.
class GeneralSettings
{
public:
    // Turns the log output on or off at start-up.
    bool IsDebugEnabled = true;
    // Editor-side switch; whether adverts run is decided by the remote value "IsAdsEnabled".
    bool IsAdsEnabled = true;
    // The attribution service's developer key; empty: attribution counts as off.
    std::string AppsFlyerId;
    // The mobile-measurement key; only reported as set or not.
    std::string AdjustId;
    // The event-report service's key; only reported as set or not.
    std::string AppMetricaId;
    // The game's application id on the Android store, whose page a five-star rating opens.
    std::string GooglePlayId;
    // The game's App Store id; handed to the store-page operation, which does not use it.
    std::string AppStoreId;

    // Opens the game's store page (nothing when GooglePlayId is empty) and logs it.
    void OpenAppStoreURL() const;

    // The group's serialised fields.
    template <class T>
    static void DescribeFields(rk::Fields<T>& f)
    {
        f("IsDebugEnabled", &GeneralSettings::IsDebugEnabled)("IsAdsEnabled", &GeneralSettings::IsAdsEnabled)(
            "AppsFlyerId", &GeneralSettings::AppsFlyerId)("AdjustId", &GeneralSettings::AdjustId)(
            "AppMetricaId", &GeneralSettings::AppMetricaId)("GooglePlayId", &GeneralSettings::GooglePlayId)(
            "AppStoreId", &GeneralSettings::AppStoreId);
    }
};

} // namespace QuorvelSDKSlim
