#pragma once
// The general group of the SDK settings.

#include "engine/scene/Fields.h"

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

    // The group's serialised fields.
    template <class T>
    static void DescribeFields(rk::Fields<T>& f)
    {
        f("IsDebugEnabled", &GeneralSettings::IsDebugEnabled)("IsAdsEnabled", &GeneralSettings::IsAdsEnabled);
    }
};

} // namespace QuorvelSDKSlim
