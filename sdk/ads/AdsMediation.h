#pragma once
// The configuration asset's advertising switches: the dummy-ads mode and views of the remote advert values.

#include "engine/core/Event.h"
#include "engine/scene/Fields.h"

namespace QuorvelSDKSlim
{

class FirebaseRemoteConfigBase;

// Held by the game's configuration in its `AdsMediation` field.
class AdsMediation
{
public:
    // Signature of the dummy-switch handlers.
    using UseDummyAdsOnDeviceFromTestSuiteChange = void(bool i_Value);
    // Raised whenever the dummy switch is changed at run time.
    static inline rk::Event<UseDummyAdsOnDeviceFromTestSuiteChange>
        OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent;

    // The stored dummy-ads switch (set in the asset).
    bool m_UseDummyAdsOnDevice = false;

    // The stored switch, honoured only on a development build (or inside the editor).
    bool UseDummyAdsOnDevice() const;
    // Stores the switch and raises the change event.
    void SetForceUseDummyAdsOnDevice(bool i_Value);
    // Inverts the switch and raises the change event with the new value.
    void ToggleForceUseDummyAdsOnDevice();

    // Remote "IsAdsEnabled".
    bool IsAdsEnabled() const;
    // Makes `i_Value` the default and the current value of "IsAdsEnabled".
    void SetIsAdsEnabled(bool i_Value);
    // Remote "IsBannerEnabled".
    bool IsBannerEnabled() const;
    // Makes `i_Value` the default and the current value of "IsBannerEnabled".
    void SetIsBannerEnabled(bool i_Value);
    // Remote "IsInterstitialEnabled".
    bool IsInterstitialEnabled() const;
    // Makes `i_Value` the default and the current value of "IsInterstitialEnabled".
    void SetIsInterstitialEnabled(bool i_Value);
    // Remote "IsRewardVideosEnabled".
    bool IsRewardVideosEnabled() const;
    // Makes `i_Value` the default and the current value of "IsRewardVideosEnabled".
    void SetIsRewardVideosEnabled(bool i_Value);
    // Remote "InterstitialMinLevel".
    int InterstitialMinLevel() const;
    // Makes `i_Value` the default and the current value of "InterstitialMinLevel".
    void SetInterstitialMinLevel(int i_Value);
    // Remote "RewardVideoCoolDown".
    int RewardVideoCoolDown() const;
    // Makes `i_Value` the default and the current value of "RewardVideoCoolDown".
    void SetRewardVideoCoolDown(int i_Value);
    // Remote "InterstitialCoolDown".
    int InterstitialCoolDown() const;
    // Makes `i_Value` the default and the current value of "InterstitialCoolDown".
    void SetInterstitialCoolDown(int i_Value);

    // The remote values every advertising class reads, live; the remote-settings manager's configuration.
    static FirebaseRemoteConfigBase& RemoteConfig();
    // The configuration asset's record, or null when the game has no configuration.
    static AdsMediation* Loaded();
    // Whether the loaded configuration's record asks for dummy ads (false without a configuration).
    static bool LoadedUsesDummyAds();

    // The record's serialised fields.
    template <class T>
    static void DescribeFields(rk::Fields<T>& f)
    {
        f("m_UseDummyAdsOnDevice", &AdsMediation::m_UseDummyAdsOnDevice);
    }
};

} // namespace QuorvelSDKSlim
