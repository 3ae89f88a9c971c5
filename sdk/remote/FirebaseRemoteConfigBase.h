#pragma once
// The remote configuration values: every key with its default, the device flush, and the fetch hook.

#include "engine/scene/Fields.h"
#include "sdk/remote/FirebaseBoolValue.h"
#include "sdk/remote/FirebaseIntValue.h"
#include "sdk/remote/FirebaseStringValue.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace services
{
class RemoteConfigBackend;
struct RemoteConfigResult;
} // namespace services

namespace QuorvelSDKSlim
{

// Signature of the handlers told that the remote configuration settled, and whether values changed.
using FirebaseRemoteConfigUpdatedEvent = void(bool i_IsUpdated);

// The remote values; each reads and writes the persistent store under its key, nothing is cached here.
class FirebaseRemoteConfigBase
{
public:
    // Each value as its key and default name it.
    using ConfigDefaultsMap = nlohmann::ordered_map<std::string, nlohmann::json>;

    // Hours the backend's fetched values stay fresh.
    int FetchTimeSpanHours = 6;
    // Shipped flush label; a launch that finds another one stored wipes every stored remote value once.
    std::string FlushDeviceConfig = "1";
    // Configuration version label, reported by analytics.
    FirebaseStringValue ConfigVersion{"ConfigVersion", "0.1"};
    // Continues allowed per level attempt.
    FirebaseIntValue MaxContinueAmount{"MaxContinueAmount", 1};
    // A/B test label; only registered in the defaults.
    FirebaseStringValue ABTestVersion{"ABTestVersion", ""};
    // Whether advert mediation runs at all.
    FirebaseBoolValue IsAdsEnabled{"IsAdsEnabled", true};
    // Whether the banner shows.
    FirebaseBoolValue IsBannerEnabled{"IsBannerEnabled", false};
    // Whether interstitials show.
    FirebaseBoolValue IsInterstitialEnabled{"IsInterstitialEnabled", false};
    // Whether rewarded videos are offered.
    FirebaseBoolValue IsRewardVideosEnabled{"IsRewardVideosEnabled", true};
    // Whether an interstitial may show at launch (the key is spelled "Interstital").
    FirebaseBoolValue InterstitalSessionStartEnabled{"InterstitalSessionStartEnabled", false};
    // Level completions between interstitials.
    FirebaseIntValue InterstitialLevelCompleteCounter{"InterstitialLevelCompleteCounter", 0};
    // Level failures between interstitials.
    FirebaseIntValue InterstitialLevelFailedCounter{"InterstitialLevelFailedCounter", 0};
    // First level at which interstitials may show.
    FirebaseIntValue InterstitialMinLevel{"InterstitialMinLevel", 0};
    // Seconds without interstitials after a rewarded video closes.
    FirebaseIntValue RewardVideoCoolDown{"RewardVideoCoolDown", 0};
    // Seconds between interstitials.
    FirebaseIntValue InterstitialCoolDown{"InterstitialCoolDown", 0};
    // Whether the mediation test suite may open.
    FirebaseBoolValue IsTestSuiteEnabled{"IsTestSuiteEnabled", false};
    // Whether the rate-us popup may show.
    FirebaseBoolValue IsRateUsEnabled{"IsRateUsEnabled", true};
    // Key -> value of every remote value, filled by SetDefaults.
    ConfigDefaultsMap ConfigDefaults;

    FirebaseRemoteConfigBase() = default;
    // Pending fetches hold this object's liveness token, so copies would answer for each other.
    FirebaseRemoteConfigBase(const FirebaseRemoteConfigBase&) = delete;
    FirebaseRemoteConfigBase& operator=(const FirebaseRemoteConfigBase&) = delete;
    // Held through this base.
    virtual ~FirebaseRemoteConfigBase() = default;

    // Interstitial pacing is time-based when either cool-down is set.
    bool IsInterstitialTimeBased() const;
    // True when either cool-down is unset.
    bool IsInterstitialOrRewardVideoDisabled() const;

    // Defaults, then the device flush, then a diagnostic summary of the defaults.
    virtual void OnWake();
    // Records every value's key and current value; a key already recorded is an error, logged and skipped.
    virtual void SetDefaults();
    // The backend reported itself ready.
    virtual void OnFirebaseInitialized() {}
    // Kept for the editor; nothing calls it.
    virtual void RefrectPropertiesSafe() {}

    // Asks the connected backend for the remote values. On the main thread, once they arrive, every known
    // value is written and the handler learns whether any changed (false when the fetch failed). Without a
    // backend nothing happens.
    void Fetch(std::function<FirebaseRemoteConfigUpdatedEvent> i_CompletionHandler = nullptr);
    // Writes the fetched values through the value objects; returns whether any stored value changed.
    // Unknown keys and values of the wrong type are skipped with one log line each.
    bool ApplyFetchedValues(const nlohmann::json& i_Values);

    // Connects the backend that every later Fetch asks (null disconnects it).
    static void ConnectBackend(std::shared_ptr<services::RemoteConfigBackend> i_Backend);
    // The connected backend, or null.
    static const std::shared_ptr<services::RemoteConfigBackend>& Backend() { return s_Backend; }

    // The configuration's serialised fields.
    template <class D>
    static void DescribeFields(rk::Fields<D>& f)
    {
        using B = FirebaseRemoteConfigBase;
        f("FetchTimeSpanHours", &B::FetchTimeSpanHours)("FlushDeviceConfig", &B::FlushDeviceConfig)(
            "ConfigVersion", &B::ConfigVersion)("MaxContinueAmount", &B::MaxContinueAmount)(
            "ABTestVersion", &B::ABTestVersion)("IsAdsEnabled", &B::IsAdsEnabled)(
            "IsBannerEnabled", &B::IsBannerEnabled)("IsInterstitialEnabled", &B::IsInterstitialEnabled)(
            "IsRewardVideosEnabled", &B::IsRewardVideosEnabled)("InterstitalSessionStartEnabled",
                                                                &B::InterstitalSessionStartEnabled)(
            "InterstitialLevelCompleteCounter", &B::InterstitialLevelCompleteCounter)(
            "InterstitialLevelFailedCounter", &B::InterstitialLevelFailedCounter)("InterstitialMinLevel",
                                                                                  &B::InterstitialMinLevel)(
            "RewardVideoCoolDown", &B::RewardVideoCoolDown)("InterstitialCoolDown", &B::InterstitialCoolDown)(
            "IsTestSuiteEnabled", &B::IsTestSuiteEnabled)("IsRateUsEnabled", &B::IsRateUsEnabled);
    }

private:
    // Store key of the flush label last applied on this device.
    static constexpr const char* k_FlushDeviceConfigKey = "FlushDeviceConfig";

    // Calls `i_Visit` with every value, in the order the defaults are recorded.
    template <class Visitor>
    void ForEachValue(Visitor&& i_Visit);
    // Wipes every stored remote value once when the shipped flush label differs from the stored one.
    void flushDeviceConfigIfNeeded();
    // The summary of the defaults, for diagnostics.
    std::string DefaultsSummary() const;
    // Writes a fetch's values on the main thread and tells the handler.
    void OnFetchArrived(const services::RemoteConfigResult& i_Result,
                        const std::function<FirebaseRemoteConfigUpdatedEvent>& i_CompletionHandler);

    // Expires with this object, so a fetch that arrives later touches nothing.
    std::shared_ptr<const bool> m_Alive = std::make_shared<const bool>(true);
    // Main thread only.
    static inline std::shared_ptr<services::RemoteConfigBackend> s_Backend;
};

} // namespace QuorvelSDKSlim
