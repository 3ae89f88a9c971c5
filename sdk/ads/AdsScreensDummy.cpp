/*
 * Stands in for full-screen adverts: when an interstitial or rewarded video opens, the matching
 * scene object is activated, and a button press hides it and has the ads manager's adapter
 * simulate the outcome. Awake and OnDestroy hold the subscription to the dummy switch, while
 * Register and Unregister hold those to the open events and the buttons, so that the second pair
 * can be repeated each time the switch changes.
 */
#include "sdk/ads/AdsScreensDummy.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/ads/AdsMediation.h"
#include "sdk/ads/IInterstitial.h"
#include "sdk/ads/IMediationNetwork.h"
#include "sdk/ads/IRewardVideo.h"

namespace QuorvelSDKSlim
{

void AdsScreensDummy::DescribeFields(rk::Fields<AdsScreensDummy>& f)
{
    // m_IsRegistered and the remembered switch are left out, as Awake and Register work them out
    // at run time.
    f("InterstitialScreen", &AdsScreensDummy::InterstitialScreen)("RewardVideoScreen",
                                                                  &AdsScreensDummy::RewardVideoScreen)(
        "InterstitialScreenCloseButton", &AdsScreensDummy::InterstitialScreenCloseButton)(
        "RewardVideoScreenCloseButton", &AdsScreensDummy::RewardVideoScreenCloseButton)(
        "RewardVideoScreenFailButton", &AdsScreensDummy::RewardVideoScreenFailButton)(
        "m_IsAdsScreensDummyEnabledEditor", &AdsScreensDummy::m_IsAdsScreensDummyEnabledEditor);
}

bool AdsScreensDummy::m_IsAdsScreensDummyEnabled() const
{
    // The scene flag is enough by itself; the development-build condition applies only to the
    // AdsMediation half.
    return m_IsAdsScreensDummyEnabledEditor || AdsMediation::LoadedUsesDummyAds();
}

void AdsScreensDummy::Awake()
{
    // Taken before this component follows the switch, because OnDestroy writes this value back
    // into the record.
    m_OriginalUseDummyAdsOnDeviceValue = AdsMediation::LoadedUsesDummyAds();
    AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Subscribe(
        this, &AdsScreensDummy::onUseDummyAdsOnDeviceFromTestSuiteChangeEvent);
    Register();
}

void AdsScreensDummy::OnDestroy()
{
    // This must come before the switch is put back below: that call raises the same event, and a
    // handler still subscribed could register a component that is being destroyed.
    AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Unsubscribe(
        this, &AdsScreensDummy::onUseDummyAdsOnDeviceFromTestSuiteChangeEvent);
    Unregister();
    if (AdsMediation* mediation = AdsMediation::Loaded())
        mediation->SetForceUseDummyAdsOnDevice(m_OriginalUseDummyAdsOnDeviceValue);
}

void AdsScreensDummy::Register()
{
    // Returning here leaves m_IsRegistered false, and a later change of the switch gets another
    // chance to register.
    if (!m_IsAdsScreensDummyEnabled())
        return;
    AdsManagerBase::InterstitialEventsGlobal.OpenEvent.Subscribe(this,
                                                                 &AdsScreensDummy::OnInterstitialOpened);
    AdsManagerBase::RewardVideoEventsGlobal.OpenEvent.Subscribe(this, &AdsScreensDummy::OnRewardVideoOpened);
    // The listeners capture this component, so Unregister has to remove them before it goes away.
    if (rk::Button* button = InterstitialScreenCloseButton.Get())
        button->onClick.AddListener([this] { interstitialClosedButtonClick(); });
    if (rk::Button* button = RewardVideoScreenCloseButton.Get())
        button->onClick.AddListener([this] { rewardVideoClosedButtonClick(); });
    if (rk::Button* button = RewardVideoScreenFailButton.Get())
        button->onClick.AddListener([this] { rewardVideoClosedFailClick(); });
    m_IsRegistered = true;
}

void AdsScreensDummy::Unregister()
{
    // There is no test of m_IsRegistered, so this also runs when Register returned early or was
    // never reached.
    AdsManagerBase::InterstitialEventsGlobal.OpenEvent.Unsubscribe(this,
                                                                   &AdsScreensDummy::OnInterstitialOpened);
    AdsManagerBase::RewardVideoEventsGlobal.OpenEvent.Unsubscribe(this,
                                                                  &AdsScreensDummy::OnRewardVideoOpened);
    // The toolkit removes listeners only all at once; these buttons carry no others.
    for (const rk::Ref<rk::Button>& button :
         {InterstitialScreenCloseButton, RewardVideoScreenCloseButton, RewardVideoScreenFailButton})
        if (rk::Button* live = button.Get())
            live->onClick.RemoveAllListeners();
    m_IsRegistered = false;
}

void AdsScreensDummy::onUseDummyAdsOnDeviceFromTestSuiteChangeEvent(bool i_IsDummyAds)
{
    // Dropping everything first keeps the handlers single: if the switch is set to true twice,
    // Register alone would add a second listener to each button, and one press would report two
    // outcomes.
    Unregister();
    if (i_IsDummyAds)
        Register();
}

void AdsScreensDummy::OnInterstitialOpened(const std::string&)
{
    if (rk::GameObject* screen = InterstitialScreen.Get())
        screen->SetActive(true);
}

void AdsScreensDummy::OnRewardVideoOpened(const std::string&)
{
    if (rk::GameObject* screen = RewardVideoScreen.Get())
        screen->SetActive(true);
}

IMediationNetwork* AdsScreensDummy::Adapter()
{
    // Looked up at each press instead of being kept. The warning covers both a world without an
    // ads manager and a manager without an adapter.
    const AdsManagerBase* ads = rk::World::Current().FindObjectOfType<AdsManagerBase>(true);
    IMediationNetwork* adapter = ads ? ads->IMediationNetwork.Get() : nullptr;
    if (!adapter)
        RK_LOG_WARN("dummy advert: no ads manager with an adapter to report the outcome to");
    return adapter;
}

void AdsScreensDummy::Hide(const rk::Ref<rk::GameObject>& i_Screen)
{
    if (rk::GameObject* screen = i_Screen.Get())
        screen->SetActive(false);
}

void AdsScreensDummy::interstitialClosedButtonClick()
{
    // Hiding comes first, so that if the simulated close leads to another interstitial opening,
    // its screen is not switched off afterwards. The screen also goes away when there is no
    // adapter to report to.
    Hide(InterstitialScreen);
    if (IMediationNetwork* adapter = Adapter(); adapter && adapter->Interstitial())
        adapter->Interstitial()->SimulateShownSuccessAndClose();
}

void AdsScreensDummy::rewardVideoClosedButtonClick()
{
    Hide(RewardVideoScreen);
    if (IMediationNetwork* adapter = Adapter(); adapter && adapter->RewardVideo())
        adapter->RewardVideo()->SimulateShownSuccessAndClose();
}

void AdsScreensDummy::rewardVideoClosedFailClick()
{
    Hide(RewardVideoScreen);
    // The failure goes through the adapter's load-failure simulation, although the dummy video was
    // already on screen.
    if (IMediationNetwork* adapter = Adapter(); adapter && adapter->RewardVideo())
        adapter->RewardVideo()->SimulateFailedRewardVideoLoad();
}

} // namespace QuorvelSDKSlim
