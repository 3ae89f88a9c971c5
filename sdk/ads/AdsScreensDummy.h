#pragma once
// Placeholder full-screen adverts for dummy-ads mode: the screens' buttons produce the outcomes a real
// advert would, through the adapter's simulate operations, so the whole advert flow runs without a network.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

#include <string>

namespace rk
{
class Button;
class GameObject;
} // namespace rk

namespace QuorvelSDKSlim
{

class IMediationNetwork;

// Shows the dummy screen of an advert when it opens; hides it again when one of its buttons is pressed.
class AdsScreensDummy : public rk::Component
{
public:
    // The dummy interstitial, inactive until one opens.
    rk::Ref<rk::GameObject> InterstitialScreen;
    // The dummy rewarded video, inactive until one opens.
    rk::Ref<rk::GameObject> RewardVideoScreen;
    // Closes the dummy interstitial as displayed; may be absent.
    rk::Ref<rk::Button> InterstitialScreenCloseButton;
    // Closes the dummy rewarded video with the reward; may be absent.
    rk::Ref<rk::Button> RewardVideoScreenCloseButton;
    // Fails the dummy rewarded video; may be absent.
    rk::Ref<rk::Button> RewardVideoScreenFailButton;
    // Forces the dummy screens on (set in the scene).
    bool m_IsAdsScreensDummyEnabledEditor = false;

    // Whether the dummy screens take part: forced on, or dummy-ads mode.
    bool m_IsAdsScreensDummyEnabled() const;
    // Whether the screens follow the adverts now.
    bool IsRegistered() const { return m_IsRegistered; }

    // Remembers the dummy switch, follows its changes and registers.
    void Awake() override;
    // Unregisters and puts the dummy switch back as it was at wake-up.
    void OnDestroy() override;

    // The component's serialised fields.
    static void DescribeFields(rk::Fields<AdsScreensDummy>& f);

private:
    // Follows the global open lists and wires the buttons, when enabled.
    void Register();
    // Undoes Register (whether registered or not).
    void Unregister();
    // The dummy switch changed: register again only when it is on.
    void onUseDummyAdsOnDeviceFromTestSuiteChangeEvent(bool i_IsDummyAds);
    // An interstitial opened: shows its dummy screen.
    void OnInterstitialOpened(const std::string& i_Placement);
    // A rewarded video opened: shows its dummy screen.
    void OnRewardVideoOpened(const std::string& i_Placement);
    // The interstitial's close: displayed and closed.
    void interstitialClosedButtonClick();
    // The rewarded video's close: rewarded and closed.
    void rewardVideoClosedButtonClick();
    // The rewarded video's failure.
    void rewardVideoClosedFailClick();
    // The ads manager's adapter, or null (with a log line) when there is none.
    static IMediationNetwork* Adapter();
    // Deactivates a screen when it is set.
    static void Hide(const rk::Ref<rk::GameObject>& i_Screen);

    // The dummy switch as it was at wake-up.
    bool m_OriginalUseDummyAdsOnDeviceValue = false;
    // Whether Register did its work.
    bool m_IsRegistered = false;
};

} // namespace QuorvelSDKSlim
