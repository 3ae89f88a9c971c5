/*
 * Turns game, advert and lifecycle events into calls on app-event, design-event, event-report and
 * attribution services. Waking sets the services up; Start then subscribes the advert handlers and
 * schedules the launch event, directly or once the Firebase ready signal comes. Level and advert
 * methods build parameters from stored counters and pass them to LogEvent, which feeds app events
 * and design events, while event reports and attribution have their own senders. Advert handlers
 * share one routine driven by constant outcome rows. Several members are scratch buffers refilled
 * by each call, so the senders are not meant to overlap.
 */
#include "sdk/analytics/AnalyticsManagerBase.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/ads/IAdNetworkError.h"
#include "sdk/analytics/AnalyticsEditor.h"
#include "sdk/core/GameManagerBase.h"
#include "sdk/core/GameSettings.h"
#include "sdk/core/Managers.h"
#include "sdk/core/StorageManagerBase.h"
#include "sdk/remote/FirebaseRemoteConfig.h"
#include "sdk/remote/FirebaseRemoteConfigBase.h"
#include "sdk/remote/RemoteSettingsManager.h"
#include "sdk/ui/InteractionManager.h"
#include "sdk/ui/RateUsPopUp.h"
#include "services/analytics/AnalyticsServiceHub.h"

#include <algorithm>
#include <fmt/format.h>

namespace QuorvelSDKSlim
{

namespace
{
// The ready signal's subscribers belong to one world and die with it.
[[maybe_unused]] const bool s_EventsResetOnTeardown =
    (rk::World::AddTeardownHook([] { AnalyticsManagerBase::OnFirebaseInitializedEvent.Reset(); }), true);

// Every attribution event of an advert names this network, whichever one served it.
const std::string STR_AttributionNetwork = "ironSource";

} // namespace

// What one advert handler sends, beyond the placement and the error.
struct AnalyticsAdvertOutcome
{
    // LogEvent action and label; the label is also the "Success" parameter.
    const char* action;
    // Banners and interstitials spell it in lower case and rewards with a capital; LogEvent sends
    // it as written, while attribution lowers it.
    const char* label;
    // The "Type" parameter.
    const char* type;
    // Whether the LogEvent carries the error code and description.
    bool errorInLogEvent;
    // Whether an extra design event "ad_show:<action>:<placement>" goes out.
    bool extraDesignEvent;
    // The attribution event before "ad_show", or null.
    const char* firstAttributionEvent;
    // Whether the attribution "ad_show" names the type.
    bool attributionType;
    // The event-report "ad_type", or null for no event-report event.
    const char* reportAdType;
    // The event-report "result".
    const char* reportResult;
};

namespace
{
using AdvertOutcome = AnalyticsAdvertOutcome;

// A shown banner gives attribution two events, "ad_banner" and then "ad_show" with its type. The
// null report type keeps it out of the event reports.
constexpr AdvertOutcome k_BannerShown{"banner",    "true", "banner", false,  false,
                                      "ad_banner", true,   nullptr,  nullptr};
constexpr AdvertOutcome k_BannerFailed{"banner", "false", "banner", true,   false,
                                       nullptr,  true,    nullptr,  nullptr};
// Here the extra design event is "ad_show:interstitial:<placement>", and attribution's "ad_show"
// goes out without a type.
constexpr AdvertOutcome k_InterstitialShown{"interstitial",     "true", "interstitial", false,    true,
                                            "ad_intersititial", false,  "interstitial", "watched"};
// The error stays out of the LogEvent, but attribution still receives it, because that path looks
// at the error pointer and not at this flag.
constexpr AdvertOutcome k_InterstitialFailed{"interstitial", "false", "interstitial", false,   false,
                                             nullptr,        false,   "interstitial", "failed"};
// The same advert has three names: "rewardVideo" as the action, "reward" as the type and
// "rewarded" in the event report.
constexpr AdvertOutcome k_RewardShown{"rewardVideo", "True", "reward",   false,    true,
                                      "ad_reward",   true,   "rewarded", "watched"};
constexpr AdvertOutcome k_RewardFailed{"rewardVideo", "False", "reward",   true,    false,
                                       nullptr,       true,    "rewarded", "failed"};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char outside ASCII may hold.
std::string Lowercase(std::string i_Text)
{
    std::ranges::transform(i_Text, i_Text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return i_Text;
}

// A linear search is needed because the parameters are a plain list of pairs, which would accept
// the same key twice.
bool HasKey(const services::AnalyticsParams& i_Params, const std::string& i_Key)
{
    return std::ranges::any_of(i_Params, [&](const auto& entry) { return entry.first == i_Key; });
}

// Text passes through unchanged and other values are formatted, so the integer 3 becomes "3".
std::string ValueText(const services::AnalyticsValue& i_Value)
{
    return std::visit(
        [](const auto& value) -> std::string
        {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                return value;
            else
                return fmt::format("{}", value);
        },
        i_Value);
}

// Precondition: the RemoteSettingsManager instance exists, as it is dereferenced directly. Config
// version and continue-limit reports both depend on it.
const FirebaseRemoteConfig& RemoteConfig()
{
    return RemoteSettingsManager::Instance()->FirebaseRemoteConfig;
}

std::string ConfigVersion()
{
    return RemoteConfig().ConfigVersion.Value();
}
} // namespace

// With the Firebase flag set, this signal is what releases the launch event, through
// logAppLaunchEventDelayed.
void AnalyticsManagerBase::OnFirebaseInitialized()
{
    OnFirebaseInitializedEvent.Invoke();
}

services::AnalyticsServiceHub& AnalyticsManagerBase::Services()
{
    return services::AnalyticsServiceHub::Current();
}

void AnalyticsManagerBase::OnWakeEvent()
{
    Singleton<AnalyticsManager>::OnWakeEvent();
    // A run without a connected backend is a build without its SDK: nobody would ever raise the ready
    // signal, so with the flag set the launch event would never go out.
    if (IsFirebaseAnalyticsEnabled() && !FirebaseRemoteConfigBase::Backend())
    {
        AnalyticsServices = WithoutFlag(AnalyticsServices, eAnalyticsServices::Firebase);
        RK_LOG_INFO(
            "analytics: no remote-configuration backend connected; the launch event is not held for it");
    }
    // Has to follow the flag correction above, since the same flag decides whether to subscribe to
    // the ready signal.
    InitAnalyticServices();
}

// Relies on OnWakeEvent having run, because OnAppLaunch reads the service flags which that method
// may have corrected.
void AnalyticsManagerBase::Start()
{
    Singleton<AnalyticsManager>::Start();
    SubscribeAdvertHandlers();
    OnAppLaunch();
}

void AnalyticsManagerBase::InitAnalyticServices()
{
    if (IsFacebookAnalyticsEnabled() && !Services().AppEvents().IsInitialized())
        FacebookInit(&AnalyticsManagerBase::OnFacebookAnalyticsInitialized);
    if (IsGameAnalyticsEnabled() && !m_IsGameAnalyticsInitialized)
    {
        // Set before the setup calls, so running InitAnalyticServices again does not configure the
        // design-event service a second time.
        m_IsGameAnalyticsInitialized = true;
        services::DesignEventService& design = Services().DesignEvents();
        // The allowed values are handed over before Initialize. List 1 holds names such as
        // "ConfigVersion_0.2" because OnFirebaseRemotConfigUpdated later selects dimension 01 by
        // that pattern.
        if (const GameSettings* settings = GameSettings::Instance())
        {
            design.SetAvailableCustomDimensions(1, settings->Analytics.GameAnalyticsCustomDimensions01);
            design.SetAvailableCustomDimensions(2, settings->Analytics.GameAnalyticsCustomDimensions02);
            design.SetAvailableCustomDimensions(3, settings->Analytics.GameAnalyticsCustomDimensions03);
        }
        design.Initialize();
        design.SetMaxErrorCount(100);
        OnGameAnalyticsInitialized();
    }
    if (IsFirebaseAnalyticsEnabled() && !m_IsFirebaseInitialized)
    {
        // The two signals do different jobs: the first schedules the launch event, the second
        // reports which config version is in use.
        OnFirebaseInitializedEvent.Subscribe(this, &AnalyticsManagerBase::logAppLaunchEventDelayed);
        RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Subscribe(
            this, &AnalyticsManagerBase::OnFirebaseRemotConfigUpdated);
    }
}

// A service that is already initialised is only activated, and i_OnInitialized is not called.
// Otherwise activation and the member callback both wait until the service reports that it is
// ready.
void AnalyticsManagerBase::FacebookInit(void (AnalyticsManagerBase::*i_OnInitialized)())
{
    services::AppEventsService& appEvents = Services().AppEvents();
    if (appEvents.IsInitialized())
    {
        appEvents.ActivateApp();
        return;
    }
    appEvents.Init(
        [this, i_OnInitialized]
        {
            m_IsFacebookAnalyticsInitialized = true;
            Services().AppEvents().ActivateApp();
            if (i_OnInitialized)
                (this->*i_OnInitialized)();
        });
}

void AnalyticsManagerBase::SubscribeAdvertHandlers()
{
    // Never unsubscribed: the records skip a handler whose manager was destroyed.
    BannerEvents& banner = AdsManagerBase::BannerEventsGlobal;
    banner.ShownEvent.Subscribe(this, &AnalyticsManagerBase::LogBannerShownSuccess);
    banner.FailedEvent.Subscribe(this, &AnalyticsManagerBase::LogBannerShownFailed);
    InterstitialEvents& interstitial = AdsManagerBase::InterstitialEventsGlobal;
    interstitial.ShownEvent.Subscribe(this, &AnalyticsManagerBase::LogInterstitialShownSuccess);
    interstitial.ShownFailEvent.Subscribe(this, &AnalyticsManagerBase::LogInterstitialShownFailed);
    RewardVideoEvents& reward = AdsManagerBase::RewardVideoEventsGlobal;
    // A rewarded request starts from this global record's lists, so these handlers run before the
    // callbacks given with the request. Displayed and closed events are not logged.
    reward.SuccessEvent.Subscribe(this, &AnalyticsManagerBase::LogRewardVideoShownSuccess);
    reward.FailEvent.Subscribe(this, &AnalyticsManagerBase::LogRewardVideoShownFailed);
}

// Attribution starts first, so its launch event is not dropped. Without the Firebase flag,
// including when OnWakeEvent has just cleared it, nobody else would schedule the launch event, so
// it is done here.
void AnalyticsManagerBase::OnAppLaunch()
{
    InitAppsFlyer();
    if (!IsFirebaseAnalyticsEnabled())
        logAppLaunchEventDelayed();
}

void AnalyticsManagerBase::InitAppsFlyer()
{
    services::AttributionService& attribution = Services().Attribution();
    attribution.SetIsDebug(false);
    const GameSettings* settings = GameSettings::Instance();
    attribution.InitSDK(settings ? settings->General.AppsFlyerId : std::string(), this);
    attribution.StartSDK();
    // LogAppsFlyerEvent drops events until this is set, so it comes after the service has been
    // started.
    m_IsAppsFlyerInitialized = true;
}

void AnalyticsManagerBase::logAppLaunchEventDelayed()
{
    // A second ready signal must not send a second launch event.
    if (m_IsAppLaunchScheduled)
        return;
    m_IsAppLaunchScheduled = true;
    // The counters are read when the delayed call runs, not now, so the event carries the values
    // storage holds after the delay.
    Invoke(STR_LogAppLaunchEvent, k_AppLaunchEventDelay, [this] { LogAppLaunchEvent(); });
}

// Null when the holder or its storage is missing; Stored turns that into 0, so reports still go
// out.
StorageManagerBase* AnalyticsManagerBase::StorageData() const
{
    Managers* managers = Managers::Instance();
    return managers ? managers->Storage.Get() : nullptr;
}

int AnalyticsManagerBase::CurrentLevel() const
{
    return Reported(Stored(&StorageManagerBase::CurrentLevel));
}

// Goes through Reported like CurrentLevel. The launch event's own HighScoreLevel parameter uses
// the stored number instead, so the two need not match.
int AnalyticsManagerBase::HighScoreLevel() const
{
    return Reported(Stored(&StorageManagerBase::HighScoreLevel));
}

// There is no separate switch: a non-empty id in the settings counts as enabled, and missing
// settings count as disabled.
bool AnalyticsManagerBase::IsAppsFlyerEnabled() const
{
    const GameSettings* settings = GameSettings::Instance();
    return settings && !settings->General.AppsFlyerId.empty();
}

bool AnalyticsManagerBase::IsAdjustEnabled() const
{
    const GameSettings* settings = GameSettings::Instance();
    return settings && !settings->General.AdjustId.empty();
}

bool AnalyticsManagerBase::IsAppMetricaEnabled() const
{
    const GameSettings* settings = GameSettings::Instance();
    return settings && !settings->General.AppMetricaId.empty();
}

// Builds the readable summary used as the launch event's action. At most two app ids are included,
// and an absent one leaves its place in the text empty.
std::string AnalyticsManagerBase::m_GameLaunchDetails() const
{
    const std::vector<std::string>& ids = Services().AppEvents().AppIds();
    return fmt::format(
        "GameLaunch: {} HighScoreLevel: {} TotalAttempts: {} TotalVideosWatched: {} FbIds: {} {} "
        "Name: {} Config: {}",
        Stored(&StorageManagerBase::GameLaunchCount), HighScoreLevel(),
        Stored(&StorageManagerBase::TotalAttempts), Stored(&StorageManagerBase::TotalVideosWatched),
        ids.size() > 0 ? ids[0] : std::string(), ids.size() > 1 ? ids[1] : std::string(),
        rk::World::Current().application().productName, ConfigVersion());
}

std::string AnalyticsManagerBase::m_SessionDetails() const
{
    return fmt::format("CurrentLevel: {} SessionAttempts: {} TotalAttempts: {}", CurrentLevel(),
                       Stored(&StorageManagerBase::GameOverSessionAttempts),
                       Stored(&StorageManagerBase::TotalAttempts));
}

// Joins at most the first two ids with a space, so "11", "22" and "33" give "11 22".
std::string AnalyticsManagerBase::GetFacebookAppIds() const
{
    const std::vector<std::string>& ids = Services().AppEvents().AppIds();
    if (ids.empty())
        return std::string();
    return ids.size() == 1 ? ids[0] : ids[0] + " " + ids[1];
}

// Pads to at least two digits: 7 becomes "07", while 12 and 123 stay as they are. Event names for
// levels below 100 therefore sort in level order.
std::string AnalyticsManagerBase::LevelText() const
{
    return fmt::format("{:02}", CurrentLevel());
}

// The update result is ignored, so the version now in effect is reported even when the update
// failed.
void AnalyticsManagerBase::OnFirebaseRemotConfigUpdated(bool /*i_UpdateResult*/)
{
    const std::string version = ConfigVersion();
    // SetProperty keeps the first value it records for a key, so a later version does not replace
    // this property. The events below are sent on each update.
    SetProperty("ConfigVersion", version);
    if (IsDesignEventsReady())
    {
        services::DesignEventService& design = Services().DesignEvents();
        // The dimension is set before the event, so the event is already filed under it. Version
        // "0.2" gives "ConfigVersion_0.2", which has to be among the allowed values set up
        // earlier.
        design.SetCustomDimension01("ConfigVersion_" + version);
        design.AddDesignEvent("ConfigVersion_" + version);
    }
    if (IsAppEventsReady())
    {
        m_AnalyticsDictionary.clear();
        m_AnalyticsDictionary.emplace_back("Version", version);
        Services().AppEvents().LogAppEvent("ConfigVersion", std::nullopt, m_AnalyticsDictionary);
    }
}

// SendGameLaunchEvent controls the event, and the attribution copy needs its own flag as well. The
// device id property at the end depends on neither.
void AnalyticsManagerBase::LogAppLaunchEvent()
{
    if (SendGameLaunchEvent)
    {
        const int launches = Stored(&StorageManagerBase::GameLaunchCount);
        const QuorvelSDKSlim::kv params[] = {
            kv("GameLaunchCount", launches),
            kv("HighScoreLevel", Stored(&StorageManagerBase::HighScoreLevel)),
            kv("TotalAttempts", Stored(&StorageManagerBase::TotalAttempts)),
            kv("TotalVideosWatched", Stored(&StorageManagerBase::TotalVideosWatched)),
            kv("FacebookAppIds", GetFacebookAppIds())};
        // The label is STR_None, so app events store the details text under the category name.
        // SendDesignEvent ignores that text and builds its own launch id.
        LogEvent(STR_LogAppLaunchEvent, m_GameLaunchDetails(), STR_None, 0, params);
        if (SendGameLaunchEventAppsFlyer)
            LogAppsFlyerEvent("app_launch", {{"GameLaunchCount", std::to_string(launches)}});
    }
    SetProperty("UDID", rk::DeviceInfo::deviceUniqueIdentifier());
}

std::vector<QuorvelSDKSlim::kv> AnalyticsManagerBase::LevelParams()
{
    return {kv("CurrentScore", Stored(&StorageManagerBase::CurrentScore)),
            kv("HighScore", Stored(&StorageManagerBase::HighScore)), kv("CurrentLevel", CurrentLevel()),
            kv("HighScoreLevel", HighScoreLevel())};
}

// Adds the attempts on this level to the common four values; started and completed levels report
// this set.
std::vector<QuorvelSDKSlim::kv> AnalyticsManagerBase::WithAttempts()
{
    std::vector<QuorvelSDKSlim::kv> params = LevelParams();
    params.push_back(kv("CurrentLevelAttempts", Stored(&StorageManagerBase::CurrentLevelAttempts)));
    return params;
}

// Takes a pointer to a storage getter, so the missing-storage case is handled in one place. For
// example, Stored(&StorageManagerBase::TotalAttempts) calls that getter, or gives 0 without
// storage.
int AnalyticsManagerBase::Stored(int (StorageManagerBase::*i_Counter)() const) const
{
    const StorageManagerBase* storage = StorageData();
    return storage ? (storage->*i_Counter)() : 0;
}

// The level number becomes the label, so a "LevelStarted" event on reported level 7 has the design
// id "LevelStarted:LevelId:07".
void AnalyticsManagerBase::LogLevelEvent(const std::string& i_Category,
                                         std::span<const QuorvelSDKSlim::kv> i_Params)
{
    LogEvent(i_Category, "LevelId", LevelText(), 0, i_Params);
}

// Sends no analytics event; loading a level is only a chance to offer the rating popup.
void AnalyticsManagerBase::LevelLoaded()
{
    TryShowRateUs(ePopupMode::LevelLoad);
}

void AnalyticsManagerBase::LevelStarted()
{
    // The report parameters are empty, so the event report carries just the level that
    // LogAppMetricaEvent adds.
    LogLevelProgression("LevelStarted", WithAttempts(), services::ProgressionStatus::Start, "level_start",
                        {});
}

void AnalyticsManagerBase::LevelCompleted()
{
    // "level_finish" is shared with LevelFailed, and the "result" parameter tells a win from a
    // loss.
    LogLevelProgression("LevelCompleted", WithAttempts(), services::ProgressionStatus::Complete,
                        "level_finish", {{"result", std::string("win")}});
    TryShowRateUs(ePopupMode::LevelComplete);
}

// Reports the attempts of the session and in total besides those on this level, and does not offer
// the rating popup.
void AnalyticsManagerBase::LevelFailed()
{
    std::vector<QuorvelSDKSlim::kv> params = LevelParams();
    params.push_back(kv("GameOverSessionAttempts", Stored(&StorageManagerBase::GameOverSessionAttempts)));
    params.push_back(kv("TotalAttempts", Stored(&StorageManagerBase::TotalAttempts)));
    params.push_back(kv("CurrentLevelAttempts", Stored(&StorageManagerBase::CurrentLevelAttempts)));
    LogLevelProgression("LevelFailed", params, services::ProgressionStatus::Fail, "level_finish",
                        {{"result", std::string("lose")}});
}

void AnalyticsManagerBase::LevelContinued()
{
    std::vector<QuorvelSDKSlim::kv> params = LevelParams();
    const FirebaseRemoteConfig& config = RemoteConfig();
    // The parameter is named after the remote setting's own key, so it follows if that key is
    // renamed.
    params.push_back(kv(config.MaxContinueAmount.Key, config.MaxContinueAmount.Value()));
    Managers* managers = Managers::Instance();
    const GameManagerV1::GameManagerBase* game = managers ? managers->GameManager.Get() : nullptr;
    // Without a game manager the count is reported as 0 and the event is still sent.
    params.push_back(kv("CurrContinueAmount", game ? game->CurrContinueAmount : 0));
    LogLevelEvent("LevelContinued", params);
}

// Sends one level change along three routes: the general event, the design service's progression
// event and the event report. The readiness test guards only the progression event, so the report
// goes out either way.
void AnalyticsManagerBase::LogLevelProgression(const std::string& i_Category,
                                               std::span<const QuorvelSDKSlim::kv> i_Params,
                                               services::ProgressionStatus i_Status,
                                               const std::string& i_ReportEvent,
                                               const services::AnalyticsParams& i_ReportParams)
{
    LogLevelEvent(i_Category, i_Params);
    if (IsDesignEventsReady())
        Services().DesignEvents().AddProgressionEvent(i_Status, LevelText());
    LogAppMetricaEvent(i_ReportEvent, i_ReportParams);
}

// Holder, interaction manager and popup may each be missing, in which case nothing is shown. The
// popup decides by level and mode whether to appear.
void AnalyticsManagerBase::TryShowRateUs(ePopupMode i_PopupMode)
{
    Managers* managers = Managers::Instance();
    if (!managers || !managers->InteractionManager || !managers->InteractionManager->RateUsPopup)
        return;
    managers->InteractionManager->RateUsPopup->TryShowRateUsOnSpecificLevel(CurrentLevel(), i_PopupMode);
}

void AnalyticsManagerBase::LogRateUsEvent(const std::string& i_RateUsResult, int i_NumberOfStars)
{
    LogEvent("RateUs", i_RateUsResult);
    // The star count is sent as a number, whereas the overload without stars sends its result text
    // under the same "rate_result" key.
    LogAppMetricaEvent("rate_us", {{"rate_result", std::int64_t{i_NumberOfStars}}});
}

void AnalyticsManagerBase::LogRateUsEvent(const std::string& i_RateUsResult)
{
    LogEvent("RateUs", i_RateUsResult);
    LogAppMetricaEvent("rate_us", {{"rate_result", i_RateUsResult}});
}

void AnalyticsManagerBase::LogOpenUrlEvent()
{
    LogEvent("OpenUrlAppPage", STR_None, STR_None, 0);
}

void AnalyticsManagerBase::LogLevelProgress(std::span<const QuorvelSDKSlim::kv> i_Params)
{
    LogLevelEvent("LogLevelProgress", i_Params);
}

void AnalyticsManagerBase::LogOpenFromNotification(const std::string& i_Name)
{
    LogEvent("LogOpenFromNotification", i_Name, STR_None, 0);
}

void AnalyticsManagerBase::OnApplicationPause(bool i_IsPaused)
{
    LogEvent("OnApplicationPause", i_IsPaused ? "True" : "False");
    // Only a return from pause activates the app-events service again, and only once it has been
    // initialised.
    if (!i_IsPaused && Services().AppEvents().IsInitialized())
        Services().AppEvents().ActivateApp();
}

// Wraps the list in a span for the overload below. The list lives until the call returns, so the
// span stays valid throughout.
void AnalyticsManagerBase::LogEvent(const std::string& i_EventCategory, const std::string& i_EventAction,
                                    const std::string& i_EventLabel, std::int64_t i_Value,
                                    std::initializer_list<QuorvelSDKSlim::kv> i_FirebaseEventTypes)
{
    LogEvent(i_EventCategory, i_EventAction, i_EventLabel, i_Value,
             std::span<const QuorvelSDKSlim::kv>(i_FirebaseEventTypes.begin(), i_FirebaseEventTypes.size()));
}

void AnalyticsManagerBase::LogEvent(const std::string& i_EventCategory, const std::string& i_EventAction,
                                    const std::string& i_EventLabel, std::int64_t i_Value,
                                    std::span<const QuorvelSDKSlim::kv> i_FirebaseEventTypes)
{
    // Mutes only what passes through LogEvent in the editor; progression events, event reports and
    // attribution are sent by other methods.
    if (rk::Application::isEditor())
        return;
    if (IsAppEventsReady())
        SendAppEvent(i_EventCategory, i_EventAction, i_EventLabel, i_FirebaseEventTypes);
    if (IsDesignEventsReady())
        SendDesignEvent(i_EventCategory, i_EventAction, i_EventLabel, i_Value, i_FirebaseEventTypes);
}

void AnalyticsManagerBase::SendAppEvent(const std::string& i_EventCategory, const std::string& i_EventAction,
                                        const std::string& i_EventLabel,
                                        std::span<const QuorvelSDKSlim::kv> i_Params)
{
    m_AnalyticsDictionary.clear();
    // Without a label the first pair is category and action. With one it is action and label, so a
    // shown banner sends "ad_show" with "banner" set to "true".
    if (i_EventLabel == STR_None)
        m_AnalyticsDictionary.emplace_back(i_EventCategory, i_EventAction);
    else
        m_AnalyticsDictionary.emplace_back(i_EventAction, i_EventLabel);
    for (const QuorvelSDKSlim::kv& param : i_Params)
    {
        // The first entry for a key wins, so a parameter can replace neither the pair added above
        // nor an earlier parameter.
        if (HasKey(m_AnalyticsDictionary, param.key))
            continue;
        // The kv's type flag chooses which value field is read; an entry with none of the three
        // flags set is left out.
        if (param.IsString)
            m_AnalyticsDictionary.emplace_back(param.key, param.valueString);
        else if (param.IsLong)
            m_AnalyticsDictionary.emplace_back(param.key, param.valueLong);
        else if (param.IsDouble)
            m_AnalyticsDictionary.emplace_back(param.key, param.valueDouble);
    }
    Services().AppEvents().LogAppEvent(i_EventCategory, std::nullopt, m_AnalyticsDictionary);
}

void AnalyticsManagerBase::SendDesignEvent(const std::string& i_EventCategory,
                                           const std::string& i_EventAction, const std::string& i_EventLabel,
                                           std::int64_t i_Value, std::span<const QuorvelSDKSlim::kv> i_Params)
{
    if (i_EventCategory == STR_LogAppLaunchEvent)
    {
        // The launch's design event is built from storage, not from the launch details text.
        const std::string action = "GameLaunchCount";
        // With 12 launches the id ends in ":GameLaunchCount:12", and the total number of attempts
        // is sent as the event's value.
        const std::string label = std::to_string(Stored(&StorageManagerBase::GameLaunchCount));
        LogGameAnalyticsEvent(STR_LogAppLaunchEvent, &action, &label,
                              static_cast<float>(Stored(&StorageManagerBase::TotalAttempts)));
        // Returning here keeps the launch from being sent a second time with the long details text
        // in its id.
        return;
    }
    LogGameAnalyticsEvent(i_EventCategory, &i_EventAction, &i_EventLabel, static_cast<float>(i_Value),
                          i_Params);
}

// Joins the parts with colons, for example "ad_show:banner:true". A null action also leaves out
// the label, since a label has meaning only below an action. The parameter list is not sent to
// this service.
void AnalyticsManagerBase::LogGameAnalyticsEvent(const std::string& i_EventCategory,
                                                 const std::string* i_EventAction,
                                                 const std::string* i_EventLabel, float i_Value,
                                                 std::span<const QuorvelSDKSlim::kv> /*i_FirebaseEventTypes*/)
{
    if (!IsDesignEventsReady())
        return;
    std::string id = i_EventCategory;
    if (i_EventAction)
    {
        id += ":" + *i_EventAction;
        if (i_EventLabel)
            id += ":" + *i_EventLabel;
    }
    Services().DesignEvents().AddDesignEvent(id, i_Value);
}

void AnalyticsManagerBase::LogGAException(const std::string& i_FuctionName, const std::string& i_ExMessage,
                                          const std::string& i_StackTrace)
{
    if (!IsGameAnalyticsEnabled())
        return;
    services::DesignEventService& design = Services().DesignEvents();
    // Raised before logging, so each exception adds room for itself and more: from the initial 100
    // the limit goes to 105, then 110.
    design.SetMaxErrorCount(design.MaxErrorCount() + 5);
    design.LogException(i_FuctionName + " Error: " + i_ExMessage, i_StackTrace);
}

void AnalyticsManagerBase::LogAppMetricaEvent(const std::string& i_EventName,
                                              const services::AnalyticsParams& i_KeyPairs)
{
    m_AppMetricaTupleLogs.clear();
    m_AppMetricaParams.clear();
    // The level is put first in every report, ahead of the caller's values. It is not part of the
    // text log, which holds entries such as " (result: win) ".
    m_AppMetricaParams.emplace_back("level", std::int64_t{CurrentLevel()});
    for (const auto& [key, value] : i_KeyPairs)
    {
        m_AppMetricaParams.emplace_back(key, value);
        m_AppMetricaTupleLogs += " (" + key + ": " + ValueText(value) + ") ";
    }
    services::EventReportService& report = Services().EventReport();
    report.ReportEvent(i_EventName, m_AppMetricaParams);
    // Sends the buffer after each event, so a report does not wait for later ones.
    report.SendEventsBuffer();
}

void AnalyticsManagerBase::LogAppsFlyerEvent(const std::string& i_EventName,
                                             const services::AnalyticsStrings& i_EventValue)
{
    if (m_IsAppsFlyerInitialized)
        Services().Attribution().SendEvent(i_EventName, i_EventValue);
}

void AnalyticsManagerBase::SetProperty(const std::string& i_Key, const std::string& i_Value)
{
    // Returns before the key is recorded, so a property refused now can still be set by a later
    // call.
    if (!IsAppEventsReady())
        return;
    // A key is sent with its first value only; later calls for it do nothing, even when the value
    // differs.
    if (std::ranges::any_of(m_FbPropertyDictionary, [&](const auto& entry) { return entry.first == i_Key; }))
        return;
    m_FbPropertyDictionary.emplace_back(i_Key, i_Value);
    services::AppEventsService& appEvents = Services().AppEvents();
    appEvents.SetUserID(rk::DeviceInfo::deviceUniqueIdentifier());
    // Passes the whole collection and not just the new entry, so earlier properties are sent again
    // with it.
    appEvents.UpdateUserProperties(m_FbPropertyDictionary);
}

// Sends one advert result to the services its row asks for. The error may be null, and success
// handlers pass it that way.
void AnalyticsManagerBase::LogAdvertOutcome(const AnalyticsAdvertOutcome& i_Outcome,
                                            const std::string& i_Placement, const IAdNetworkError* i_Error)
{
    const std::string label = i_Outcome.label;
    std::vector<QuorvelSDKSlim::kv> params{kv("Type", i_Outcome.type), kv("Placement", i_Placement),
                                           kv("Success", label)};
    // Both conditions matter: the row decides whether the error belongs in this event, and the
    // pointer whether there is one to read.
    if (i_Outcome.errorInLogEvent && i_Error)
    {
        params.push_back(kv("ErrCode", i_Error->getCode()));
        params.push_back(kv("ErrDesc", i_Error->getDescription()));
    }
    LogEvent("ad_show", i_Outcome.action, label, 0, params);
    // The LogEvent's design id ends in the outcome, as in "ad_show:rewardVideo:True", and lacks
    // the placement. This event supplies it as "ad_show:rewardVideo:<placement>".
    if (i_Outcome.extraDesignEvent)
        Services().DesignEvents().AddDesignEvent(std::string("ad_show:") + i_Outcome.action + ":" +
                                                 i_Placement);
    if (SendAdsEventsAppsFlyer)
        LogAdvertAttribution(i_Outcome, i_Placement, i_Error);
    // Banner rows have no report type, so only interstitials and rewarded videos reach the event
    // report.
    if (i_Outcome.reportAdType)
        LogAppMetricaEvent("video_ads_watch", {{"ad_type", std::string(i_Outcome.reportAdType)},
                                               {"placement", i_Placement},
                                               {"result", std::string(i_Outcome.reportResult)}});
}

// A shown advert sends two events, its own kind first and then the general "ad_show"; a failed one
// sends only the second. Error details are added whenever an error was passed, whatever the row
// says about the LogEvent.
void AnalyticsManagerBase::LogAdvertAttribution(const AnalyticsAdvertOutcome& i_Outcome,
                                                const std::string& i_Placement,
                                                const IAdNetworkError* i_Error)
{
    if (i_Outcome.firstAttributionEvent)
        LogAppsFlyerEvent(i_Outcome.firstAttributionEvent,
                          {{"Network", STR_AttributionNetwork}, {"Placement", i_Placement}});
    services::AnalyticsStrings values{{"Network", STR_AttributionNetwork}};
    if (i_Outcome.attributionType)
        values.emplace_back("Type", i_Outcome.type);
    values.emplace_back("Placement", i_Placement);
    // Attribution always writes the outcome in lower case.
    values.emplace_back("Success", Lowercase(i_Outcome.label));
    if (i_Error)
    {
        values.emplace_back("ErrCode", std::to_string(i_Error->getCode()));
        values.emplace_back("ErrDesc", i_Error->getDescription());
    }
    LogAppsFlyerEvent("ad_show", values);
}

// The advert handlers differ only in the row they choose and in whether they have an error, so a
// change to what is sent belongs in the rows.
void AnalyticsManagerBase::LogBannerShownSuccess(const std::string& i_Placement)
{
    LogAdvertOutcome(k_BannerShown, i_Placement, nullptr);
}

void AnalyticsManagerBase::LogBannerShownFailed(const std::string& i_Placement,
                                                const IAdNetworkError& i_Error)
{
    // The address is used only during this call and is not kept, so the error need not outlive the
    // handler.
    LogAdvertOutcome(k_BannerFailed, i_Placement, &i_Error);
}

void AnalyticsManagerBase::LogInterstitialShownSuccess(const std::string& i_Placement)
{
    LogAdvertOutcome(k_InterstitialShown, i_Placement, nullptr);
}

void AnalyticsManagerBase::LogInterstitialShownFailed(const std::string& i_Placement,
                                                      const IAdNetworkError& i_Error)
{
    LogAdvertOutcome(k_InterstitialFailed, i_Placement, &i_Error);
}

// Subscribed to the reward list, so "watched" is recorded when the reward is earned; a video
// closed before that is not logged here.
void AnalyticsManagerBase::LogRewardVideoShownSuccess(const std::string& i_Placement)
{
    LogAdvertOutcome(k_RewardShown, i_Placement, nullptr);
}

void AnalyticsManagerBase::LogRewardVideoShownFailed(const std::string& i_Placement,
                                                     const IAdNetworkError& i_Error)
{
    LogAdvertOutcome(k_RewardFailed, i_Placement, &i_Error);
}

void AnalyticsManagerBase::onConversionDataSuccess(const std::string& i_ConversionData)
{
    services::AttributionService::ConversionDataToDictionary(i_ConversionData);
}

void AnalyticsManagerBase::onConversionDataFail(const std::string& /*i_Error*/) {}

void AnalyticsManagerBase::onAppOpenAttribution(const std::string& i_AttributionData)
{
    services::AttributionService::ConversionDataToDictionary(i_AttributionData);
}

void AnalyticsManagerBase::onAppOpenAttributionFailure(const std::string& /*i_Error*/) {}

// Fills the shared m_DummyKV and returns a copy, so several results can stand in one list without
// overwriting each other. Because that member is shared, calls must not run on two threads at
// once.
QuorvelSDKSlim::kv AnalyticsManagerBase::kv(const std::string& i_Key, const std::string& i_Value)
{
    m_DummyKV.key = i_Key;
    m_DummyKV.SetValueString(i_Value);
    return m_DummyKV;
}

// Needed for string literals: without this overload a const char* would convert to bool in
// preference to std::string and be sent as "True".
QuorvelSDKSlim::kv AnalyticsManagerBase::kv(const std::string& i_Key, const char* i_Value)
{
    return kv(i_Key, std::string(i_Value));
}

// Integers use the kv's long value, so SendAppEvent passes them on as numbers and not as text.
QuorvelSDKSlim::kv AnalyticsManagerBase::kv(const std::string& i_Key, int i_Value)
{
    m_DummyKV.key = i_Key;
    m_DummyKV.SetValueLong(i_Value);
    return m_DummyKV;
}

QuorvelSDKSlim::kv AnalyticsManagerBase::kv(const std::string& i_Key, float i_Value)
{
    m_DummyKV.key = i_Key;
    m_DummyKV.SetValueDouble(i_Value);
    return m_DummyKV;
}

// Flags are sent as the words "True" and "False", so they reach the services as text.
QuorvelSDKSlim::kv AnalyticsManagerBase::kv(const std::string& i_Key, bool i_Value)
{
    return kv(i_Key, std::string(i_Value ? "True" : "False"));
}

} // namespace QuorvelSDKSlim
