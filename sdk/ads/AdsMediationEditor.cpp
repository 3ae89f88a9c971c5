#include "sdk/ads/AdsMediationEditor.h"

#include "sdk/ads/AdsMediation.h"
#include "sdk/remote/FirebaseRemoteConfigBase.h"

namespace QuorvelSDKSlim
{

const std::string& AdsMediationEditor::IronSourceAppId() const
{
    // The Android key serves Android devices only; every platform this game builds for takes the other.
    return IronSourceAppleID;
}

int AdsMediationEditor::MaxContinueAmount() const
{
    return AdsMediation::RemoteConfig().MaxContinueAmount.Value();
}

} // namespace QuorvelSDKSlim
