/*
 * Opens a test panel after a quick series of taps and forwards its buttons to the ads manager or
 * to the network adapter. SetRefs pairs each button it finds with a member function from the
 * Bindings table, and Awake then turns those pairs into click listeners. The show, hide, load and
 * destroy tests go through the ads manager, while the failure tests reach past it to the adapter's
 * formats. The dummy-ads label is rebuilt from a saved format whenever the panel's holder is
 * enabled or the switch is used.
 */
#include "sdk/ads/AdsDebugButtons.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/RefFinder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdPlacement.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/ads/AdsMediation.h"
#include "sdk/ads/IBanner.h"
#include "sdk/ads/IInterstitial.h"
#include "sdk/ads/IMediationNetwork.h"
#include "sdk/ads/IRewardVideo.h"
#include "sdk/analytics/AnalyticsManagerBase.h"
#include "sdk/core/Managers.h"
#include "sdk/remote/FirebaseRemoteConfigBase.h"

namespace QuorvelSDKSlim
{

namespace
{
const std::string k_FormatPlaceholder = "{0}";
} // namespace

void AdsDebugButtons::DescribeFields(rk::Fields<AdsDebugButtons>& f)
{
    f("ClickCounterDefault", &AdsDebugButtons::ClickCounterDefault)(
        "AllowedLastClickDeltaTime", &AdsDebugButtons::AllowedLastClickDeltaTime)(
        "ClickCounter", &AdsDebugButtons::ClickCounter)("m_ForceDummyAdsFormat",
                                                        &AdsDebugButtons::m_ForceDummyAdsFormat)(
        "ForceDummyAds", &AdsDebugButtons::ForceDummyAds)("Panel", &AdsDebugButtons::Panel);
}

const std::vector<AdsDebugButtons::Binding>& AdsDebugButtons::Bindings()
{
    // Built once, on the first call. A new test needs an entry here and a scene button of exactly
    // the same name; a name without a button is skipped in SetRefs.
    static const std::vector<Binding> bindings = {
        {"TestShowBanner", &AdsDebugButtons::TestShowBanner},
        {"TestFailBanner", &AdsDebugButtons::TestFailBanner},
        {"TestHideBanner", &AdsDebugButtons::TestHideBanner},
        {"TestDestroyBanner", &AdsDebugButtons::TestDestroyBanner},
        {"TestLoadInterstitial", &AdsDebugButtons::TestLoadInterstitial},
        {"TestShowInterstitial", &AdsDebugButtons::TestShowInterstitial},
        {"TestFailInterstitial", &AdsDebugButtons::TestFailInterstitial},
        {"TestShowRewardVideo", &AdsDebugButtons::TestShowRewardVideo},
        {"TestFailShowRewardVideo", &AdsDebugButtons::TestFailShowRewardVideo},
        {"ShowMediationDebugPanel", &AdsDebugButtons::ShowMediationDebugPanel},
        {"Close", &AdsDebugButtons::Close},
    };
    return bindings;
}

void AdsDebugButtons::SetRefs(rk::RefFinder& i_Refs)
{
    // A panel already set in the scene wins, and the "Panel" child is then not required to exist.
    if (!Panel)
        Panel = i_Refs.Require<rk::Transform>("Panel")->gameObject();
    m_Trigger = i_Refs.Optional<rk::Button>("TestSuiteTrigger");
    m_ToggleDummyAds = i_Refs.Optional<rk::Button>("ToggleForceDummyAds");
    // Emptied first so that a second call does not leave two entries for a button, which would run
    // its operation twice per click.
    m_Buttons.clear();
    for (const auto& [name, operation] : Bindings())
        if (rk::Button* button = i_Refs.Optional<rk::Button>(name))
            m_Buttons.emplace_back(button, operation);
}

void AdsDebugButtons::Awake()
{
    // In the editor the panel keeps whatever state the scene gave it; elsewhere it starts hidden.
    if (!rk::Application::isEditor())
        Close();
    // The label's own text has to be saved before OnEnable overwrites it, because the written text
    // no longer holds the placeholder.
    if (rk::Text* label = ForceDummyAds.Get(); label && m_ForceDummyAdsFormat.empty())
        m_ForceDummyAdsFormat = label->text;
    for (const auto& [button, operation] : m_Buttons)
        if (rk::Button* live = button.Get())
            live->onClick.AddListener([this, operation = operation] { (this->*operation)(); });
    if (rk::Button* trigger = m_Trigger.Get())
        trigger->onClick.AddListener([this] { TryOpenTestSuiteClicked(); });
    if (rk::Button* toggle = m_ToggleDummyAds.Get())
        toggle->onClick.AddListener([this] { ToggleForceDummyAds(ForceDummyAds.Get()); });
}

void AdsDebugButtons::OnEnable()
{
    if (rk::Text* label = ForceDummyAds.Get())
        label->SetText(DummyAdsLabel());
}

std::string AdsDebugButtons::DummyAdsLabel() const
{
    std::string label = m_ForceDummyAdsFormat;
    const std::string value = AdsMediation::LoadedUsesDummyAds() ? "True" : "False";
    // Replaces every placeholder and resumes the search behind the inserted value. With "Ads: {0}"
    // the match is at 5, "True" is written there and the next search starts at 9.
    for (std::size_t at = label.find(k_FormatPlaceholder); at != std::string::npos;
         at = label.find(k_FormatPlaceholder, at + value.size()))
        label.replace(at, k_FormatPlaceholder.size(), value);
    return label;
}

void AdsDebugButtons::TryOpenTestSuiteClicked()
{
    // The editor ignores the remote switch. Elsewhere a tap with the switch off returns before the
    // counter or the tap time is touched.
    if (!AdsMediation::RemoteConfig().IsTestSuiteEnabled.Value() && !rk::Application::isEditor())
        return;
    const float now = rk::Time::realtimeSinceStartup();
    // The time is negative until the first tap, which therefore starts a series. A gap of exactly
    // AllowedLastClickDeltaTime still counts as continuing.
    const bool continuing =
        m_TimeFromLastClick >= 0.0f && now - m_TimeFromLastClick <= AllowedLastClickDeltaTime;
    if (continuing)
    {
        // With the default of 6, the first tap leaves 5 and taps two to five bring it down to 1,
        // so the sixth tap opens the panel. The decrement is complete before open() runs, so the
        // reset made there is not disturbed.
        if (ClickCounter-- <= 1)
            open();
    }
    else
        ClickCounter = ClickCounterDefault - 1;
    // Stored for each accepted tap, so the limit applies between neighbouring taps and not to the
    // series as a whole.
    m_TimeFromLastClick = now;
}

void AdsDebugButtons::open()
{
    if (rk::GameObject* panel = Panel.Get())
        panel->SetActive(true);
    // Restores the full count, so a tap that follows at once begins counting from the default
    // again.
    ClickCounter = ClickCounterDefault;
    // The analytics library builds on this one, so the manager is reached through its interface only.
    if (AnalyticsManagerBase* analytics = Managers::Instance()->Analytics.Get())
        analytics->LogEvent("TestSuite", "ShowingAdsDebugButtons", STR_NoPlacement, 0, {});
}

void AdsDebugButtons::Close()
{
    if (rk::GameObject* panel = Panel.Get())
        panel->SetActive(false);
    ClickCounter = ClickCounterDefault;
}

bool AdsDebugButtons::IsOpen() const
{
    const rk::GameObject* panel = Panel.Get();
    // Looks at the panel's own active flag, so a disabled parent does not make it count as closed.
    return panel && panel->activeSelf();
}

void AdsDebugButtons::ToggleForceDummyAds(rk::Text* i_Text)
{
    // With no mediation loaded nothing is flipped, but the label is still rewritten from the
    // current value.
    if (AdsMediation* mediation = AdsMediation::Loaded())
        mediation->ToggleForceUseDummyAdsOnDevice();
    if (i_Text)
        i_Text->SetText(DummyAdsLabel());
}

AdsManagerBase* AdsDebugButtons::Ads()
{
    // Looked up on every call and not cached, so the buttons follow whichever manager exists at
    // the time of the click.
    return rk::World::Current().FindObjectOfType<AdsManagerBase>(true);
}

IMediationNetwork* AdsDebugButtons::Adapter()
{
    AdsManagerBase* ads = Ads();
    // The member has the same name as its type; after the arrow it means the manager's reference
    // to the adapter.
    return ads ? ads->IMediationNetwork.Get() : nullptr;
}

void AdsDebugButtons::ShowMediationDebugPanel()
{
    if (AdsManagerBase* ads = Ads())
        ads->ShowMediationDebugPanel();
}

void AdsDebugButtons::TestShowBanner()
{
    if (AdsManagerBase* ads = Ads())
        ads->ShowBanner();
}

void AdsDebugButtons::TestFailBanner()
{
    // Both the adapter and its banner may be absent, in which case the click does nothing. The
    // other two failure tests follow the same pattern.
    if (IMediationNetwork* adapter = Adapter(); adapter && adapter->Banner())
        adapter->Banner()->SimulateFailedBannerLoad();
}

void AdsDebugButtons::TestHideBanner()
{
    if (AdsManagerBase* ads = Ads())
        ads->HideBanner();
}

void AdsDebugButtons::TestDestroyBanner()
{
    if (AdsManagerBase* ads = Ads())
        ads->DestroyBanner();
}

void AdsDebugButtons::TestLoadInterstitial()
{
    if (AdsManagerBase* ads = Ads())
        ads->LoadInterstitial();
}

void AdsDebugButtons::TestShowInterstitial()
{
    if (AdsManagerBase* ads = Ads())
        ads->ShowInterstitial();
}

void AdsDebugButtons::TestFailInterstitial()
{
    if (IMediationNetwork* adapter = Adapter(); adapter && adapter->Interstitial())
        adapter->Interstitial()->SimulateFailedInterstitialLoad();
}

void AdsDebugButtons::TestShowRewardVideo()
{
    // The callback is deliberately empty: this test exercises the show path and hands out no
    // reward itself.
    if (AdsManagerBase* ads = Ads())
        ads->ShowRewardVideo([](const std::string&) {}, "TestPlacement");
}

void AdsDebugButtons::TestFailShowRewardVideo()
{
    if (IMediationNetwork* adapter = Adapter(); adapter && adapter->RewardVideo())
        adapter->RewardVideo()->SimulateFailedRewardVideoLoad();
}

} // namespace QuorvelSDKSlim
