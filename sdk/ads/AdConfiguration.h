#pragma once
// One cross-promoted application: its store ids and the clip shown for it.

#include "engine/scene/AssetRef.h"
#include "engine/scene/Fields.h"
#include "engine/video/VideoClip.h"

#include <string>

namespace QuorvelSDKSlim
{

// A data asset ("AdConfiguration" documents); the two flags are carried for the settings view only.
class AdConfiguration
{
public:
    // Promoted on iOS.
    bool IOS = false;
    // The application's id in the iOS store.
    std::string IOSAppID;
    // Promoted on Android.
    bool Android = false;
    // The application's id in the Android store.
    std::string AndroidAppID;
    // The clip shown for the application.
    rk::AssetRef<rk::VideoClip> VideoClip;

    // The asset's serialised fields.
    static void DescribeFields(rk::Fields<AdConfiguration>& f);
};

} // namespace QuorvelSDKSlim
