/*
 * Answers the advertising questions from two sources: the dummy-ads switch is a field of this
 * record, while the other settings are read and written through the remote configuration that
 * RemoteConfig() finds on each call, so none of them is cached here. Changing the switch through
 * its setter raises a static event, and a teardown hook empties that event's subscriber list with
 * the world. Code without a record at hand goes through Loaded(), which finds the one inside the
 * game configuration.
 */
#include "sdk/ads/AdsMediation.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "sdk/core/GameConfigBase.h"
#include "sdk/core/Managers.h"
#include "sdk/remote/RemoteSettingsManager.h"

namespace QuorvelSDKSlim
{

namespace
{
// The switch's subscribers belong to one world.
[[maybe_unused]] const bool s_EventResetOnTeardown =
    (rk::World::AddTeardownHook([] { AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Reset(); }),
     true);
} // namespace

bool AdsMediation::UseDummyAdsOnDevice() const
{
    // Inside the editor the build kind is not consulted; the stored switch alone decides.
    if (rk::Application::isEditor())
        return m_UseDummyAdsOnDevice;
    // A release build never shows dummy adverts, whatever the asset says.
    return m_UseDummyAdsOnDevice && rk::Application::isDevelopmentBuild();
}

void AdsMediation::SetForceUseDummyAdsOnDevice(bool i_Value)
{
    // The field is written before the event goes out, so a handler that asks the record again sees
    // the new state. The old value is not compared: setting true twice raises the event twice.
    m_UseDummyAdsOnDevice = i_Value;
    OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Invoke(i_Value);
}

void AdsMediation::ToggleForceUseDummyAdsOnDevice()
{
    // Inverts the stored field, not the UseDummyAdsOnDevice() answer, which stays false on a
    // release build whatever is stored.
    SetForceUseDummyAdsOnDevice(!m_UseDummyAdsOnDevice);
}

bool AdsMediation::IsAdsEnabled() const
{
    return RemoteConfig().IsAdsEnabled.Value();
}

void AdsMediation::SetIsAdsEnabled(bool i_Value)
{
    RemoteConfig().IsAdsEnabled.SetToDefaultValue(i_Value, true);
}

bool AdsMediation::IsBannerEnabled() const
{
    return RemoteConfig().IsBannerEnabled.Value();
}

void AdsMediation::SetIsBannerEnabled(bool i_Value)
{
    RemoteConfig().IsBannerEnabled.SetToDefaultValue(i_Value, true);
}

bool AdsMediation::IsInterstitialEnabled() const
{
    return RemoteConfig().IsInterstitialEnabled.Value();
}

void AdsMediation::SetIsInterstitialEnabled(bool i_Value)
{
    RemoteConfig().IsInterstitialEnabled.SetToDefaultValue(i_Value, true);
}

bool AdsMediation::IsRewardVideosEnabled() const
{
    return RemoteConfig().IsRewardVideosEnabled.Value();
}

void AdsMediation::SetIsRewardVideosEnabled(bool i_Value)
{
    RemoteConfig().IsRewardVideosEnabled.SetToDefaultValue(i_Value, true);
}

int AdsMediation::InterstitialMinLevel() const
{
    return RemoteConfig().InterstitialMinLevel.Value();
}

void AdsMediation::SetInterstitialMinLevel(int i_Value)
{
    RemoteConfig().InterstitialMinLevel.SetToDefaultValue(i_Value, true);
}

int AdsMediation::RewardVideoCoolDown() const
{
    return RemoteConfig().RewardVideoCoolDown.Value();
}

void AdsMediation::SetRewardVideoCoolDown(int i_Value)
{
    RemoteConfig().RewardVideoCoolDown.SetToDefaultValue(i_Value, true);
}

int AdsMediation::InterstitialCoolDown() const
{
    return RemoteConfig().InterstitialCoolDown.Value();
}

void AdsMediation::SetInterstitialCoolDown(int i_Value)
{
    RemoteConfig().InterstitialCoolDown.SetToDefaultValue(i_Value, true);
}

FirebaseRemoteConfigBase& AdsMediation::RemoteConfig()
{
    // The manager referenced by Managers comes first; the singleton is asked only when that
    // reference is empty.
    if (RemoteSettingsManager* remote = Managers::Instance()->RemoteSettings.Get())
        return remote->FirebaseRemoteConfig;
    return RemoteSettingsManager::Instance()->FirebaseRemoteConfig;
}

AdsMediation* AdsMediation::Loaded()
{
    GameConfigBase* config = GameConfigBase::Loaded();
    // The pointer leads into the configuration object itself, so it must not be kept beyond that
    // object's life.
    return config ? &config->AdsMediation : nullptr;
}

bool AdsMediation::LoadedUsesDummyAds()
{
    const AdsMediation* mediation = Loaded();
    return mediation && mediation->UseDummyAdsOnDevice();
}

} // namespace QuorvelSDKSlim
