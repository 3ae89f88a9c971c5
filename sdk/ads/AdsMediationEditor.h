#pragma once
// The SDK settings' advertising group: network choice, SDK key and ad unit ids.

#include "engine/scene/Fields.h"
#include "sdk/ads/eMediationNetworks.h"
#include "sdk/ads/ePPNetworks.h"

#include <string>

namespace QuorvelSDKSlim
{

// Held by GameSettings in its `AdsMediation` field; the network choice serves build tooling only.
class AdsMediationEditor
{
public:
    // Chosen mediation network.
    eMediationNetworks MediationNetworks = eMediationNetworks::MAX;
    // Chosen publisher network.
    ePPNetworks PPNetworks = ePPNetworks::None;
    // ironSource application key on iOS.
    std::string IronSourceAppleID = "None";
    // ironSource application key on Android.
    std::string IronSourceAndroidID = "None";
    // The mediation SDK's key, passed to it at initialisation.
    std::string MAXSDKKey;
    // Advertising application id written into the Android manifest.
    std::string AdMobAppIdAndroid;
    // Advertising application id written into the iOS manifest.
    std::string AdMobAppIdIos;
    // Ad unit ids per format and platform.
    std::string MAXBannerAdUnitIdIOS = "[Please Set]";
    std::string MAXInterstitialAdUnitIdIOS = "[Please Set]";
    std::string MAXRewardVideoAdUnitIdIOS = "[Please Set]";
    std::string MAXBannerAdUnitIdAndroid = "[Please Set]";
    std::string MAXInterstitialAdUnitIdAndroid = "[Please Set]";
    std::string MAXRewardVideoAdUnitIdAndroid = "[Please Set]";

    // The ironSource key of the running platform.
    const std::string& IronSourceAppId() const;
    // Remote "MaxContinueAmount".
    int MaxContinueAmount() const;

    // Whether ironSource is the chosen mediation.
    bool IsIronSourceEnabled() const { return MediationNetworks == eMediationNetworks::ironSource; }
    // Chooses ironSource; the value given is ignored.
    void SetIsIronSourceEnabled(bool) { MediationNetworks = eMediationNetworks::ironSource; }
    // Whether MAX is the chosen mediation.
    bool IsMAXEnabled() const { return MediationNetworks == eMediationNetworks::MAX; }
    // Chooses MAX; the value given is ignored.
    void SetIsMAXEnabled(bool) { MediationNetworks = eMediationNetworks::MAX; }
    // Whether Halcyra is the chosen mediation.
    bool IsHalcyraEnabled() const { return MediationNetworks == eMediationNetworks::HALCYRA; }
    // Chooses Halcyra; the value given is ignored.
    void SetIsHalcyraEnabled(bool) { MediationNetworks = eMediationNetworks::HALCYRA; }
    // Whether Orlan is the chosen publisher network.
    bool IsOrlanEnabled() const { return PPNetworks == ePPNetworks::ORLAN; }
    // Chooses Orlan; the value given is ignored.
    void SetIsOrlanEnabled(bool) { PPNetworks = ePPNetworks::ORLAN; }
    // Whether Quorvic is the chosen publisher network.
    bool IsQuorvicEnabled() const { return PPNetworks == ePPNetworks::QUORVIC; }
    // Chooses Quorvic; the value given is ignored.
    void SetIsQuorvicEnabled(bool) { PPNetworks = ePPNetworks::QUORVIC; }

    // The group's serialised fields.
    template <class T>
    static void DescribeFields(rk::Fields<T>& f)
    {
        using E = AdsMediationEditor;
        f("MediationNetworks", &E::MediationNetworks)("PPNetworks", &E::PPNetworks)(
            "IronSourceAppleID", &E::IronSourceAppleID)("IronSourceAndroidID", &E::IronSourceAndroidID)(
            "MAXSDKKey", &E::MAXSDKKey)("AdMobAppIdAndroid", &E::AdMobAppIdAndroid)(
            "AdMobAppIdIos", &E::AdMobAppIdIos)("MAXBannerAdUnitIdIOS", &E::MAXBannerAdUnitIdIOS)(
            "MAXInterstitialAdUnitIdIOS", &E::MAXInterstitialAdUnitIdIOS)("MAXRewardVideoAdUnitIdIOS",
                                                                          &E::MAXRewardVideoAdUnitIdIOS)(
            "MAXBannerAdUnitIdAndroid", &E::MAXBannerAdUnitIdAndroid)("MAXInterstitialAdUnitIdAndroid",
                                                                      &E::MAXInterstitialAdUnitIdAndroid)(
            "MAXRewardVideoAdUnitIdAndroid", &E::MAXRewardVideoAdUnitIdAndroid);
    }
};

} // namespace QuorvelSDKSlim
