#include "AdsScreensWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/ads/AdsScreensDummy.h"

namespace
{

using QuorvelSDKSlim::AdsManagerBase;
using QuorvelSDKSlim::AdsScreensDummy;

class AdsScreensDummyTest : public AdsScreensWorld
{
protected:
    // Builds the screens; the component wakes with `i_Forced` as its scene switch.
    AdsScreensDummy* Build(bool i_Forced)
    {
        rk::GameObject* canvas = MakeCanvas("AdsCanvas", 800)->gameObject();
        rk::GameObject* holder = world.CreateGameObject("AdsScreensDummy", canvas);
        // The component reads its scene switch as it wakes, so the holder stays inactive until the
        // switch, screens and buttons are assigned.
        holder->SetActive(false);
        interstitial = Screen("InterstitialScreen", holder);
        reward = Screen("RewardVideoScreen", holder);
        dummy = holder->AddComponent<AdsScreensDummy>();
        dummy->InterstitialScreen = interstitial;
        dummy->RewardVideoScreen = reward;
        dummy->InterstitialScreenCloseButton = ButtonOn(interstitial, "Close Interstitial");
        dummy->RewardVideoScreenCloseButton = ButtonOn(reward, "Close Reward Video");
        dummy->RewardVideoScreenFailButton = ButtonOn(reward, "Fail Reward Video");
        dummy->m_IsAdsScreensDummyEnabledEditor = i_Forced;
        holder->SetActive(true);
        Frame();
        return dummy;
    }
    rk::GameObject* Screen(const char* i_Name, rk::GameObject* i_Parent)
    {
        rk::GameObject* screen = MakeRect(i_Name, i_Parent, {1080, 1920})->gameObject();
        // Both screens start hidden, so a screen found active later was opened by the component.
        screen->SetActive(false);
        return screen;
    }
    rk::Button* ButtonOn(rk::GameObject* i_Screen, const char* i_Name)
    {
        rk::RectTransform* rect = MakeRect(i_Name, i_Screen, {300, 150});
        rect->gameObject()->AddComponent<rk::UiImage>();
        return rect->gameObject()->AddComponent<rk::Button>();
    }
    // Adds up the listeners of the three buttons: 0 means nothing is wired, 3 is one for each
    // button, and a higher total reveals a double registration.
    int Listeners() const
    {
        int total = 0;
        for (const rk::Ref<rk::Button>& button :
             {dummy->InterstitialScreenCloseButton, dummy->RewardVideoScreenCloseButton,
              dummy->RewardVideoScreenFailButton})
            total += static_cast<int>(button->onClick.ListenerCount());
        return total;
    }

    rk::GameObject* interstitial = nullptr;
    rk::GameObject* reward = nullptr;
    AdsScreensDummy* dummy = nullptr;
};

TEST_F(AdsScreensDummyTest, ForcedOnShowsTheScreenOfTheAdvertThatOpens)
{
    Build(true);
    EXPECT_TRUE(dummy->IsRegistered());
    AdsManagerBase::InterstitialEventsGlobal.OnOpened();
    EXPECT_TRUE(interstitial->activeSelf());
    EXPECT_FALSE(reward->activeSelf());
    // The interstitial screen was not closed first; the check that follows concerns the reward
    // screen alone.
    AdsManagerBase::RewardVideoEventsGlobal.OnOpened();
    EXPECT_TRUE(reward->activeSelf());
}

TEST_F(AdsScreensDummyTest, TheirButtonsHideThem)
{
    Build(true);
    AdsManagerBase::InterstitialEventsGlobal.OnOpened();
    // The tap goes to the button's rectangle, so hiding the screen depends on the click listener
    // being wired and not just on the global event.
    Tap(*dummy->InterstitialScreenCloseButton->GetComponent<rk::RectTransform>());
    EXPECT_FALSE(interstitial->activeSelf());
    AdsManagerBase::RewardVideoEventsGlobal.OnOpened();
    Tap(*dummy->RewardVideoScreenFailButton->GetComponent<rk::RectTransform>());
    EXPECT_FALSE(reward->activeSelf());
}

TEST_F(AdsScreensDummyTest, OffWithoutDummyModeOrTheSceneSwitch)
{
    // Both ways to turn the screens on are off here, the dummy switch and the scene switch, so the
    // component must neither listen to adverts nor wire its buttons.
    config.AdsMediation.m_UseDummyAdsOnDevice = false;
    Build(false);
    EXPECT_FALSE(dummy->IsRegistered());
    AdsManagerBase::InterstitialEventsGlobal.OnOpened();
    EXPECT_FALSE(interstitial->activeSelf());
    EXPECT_EQ(Listeners(), 0);
}

TEST_F(AdsScreensDummyTest, FollowsTheDummySwitchAndRestoresItWhenDestroyed)
{
    config.AdsMediation.m_UseDummyAdsOnDevice = false;
    Build(false);
    // Turns the switch from off to on after the component has woken, so registration has to follow
    // the change without a rebuild.
    config.AdsMediation.ToggleForceUseDummyAdsOnDevice();
    EXPECT_TRUE(dummy->IsRegistered());
    EXPECT_EQ(Listeners(), 3);
    // The switch is already on. A handler that registered again without checking would take the
    // total from 3 to 6.
    config.AdsMediation.SetForceUseDummyAdsOnDevice(true);
    EXPECT_EQ(Listeners(), 3) << "registering again does not wire the buttons twice";
    AdsManagerBase::RewardVideoEventsGlobal.OnOpened();
    EXPECT_TRUE(reward->activeSelf());

    // The switch is on at this point but was off when the component woke, so destroying it has to
    // put back false and not keep the latest value.
    world.DestroyImmediate(dummy->gameObject());
    EXPECT_FALSE(config.AdsMediation.m_UseDummyAdsOnDevice) << "back to the wake-up value";
    // The destroyed screens left the global record: an advert opening now reaches nothing of theirs.
    EXPECT_EQ(AdsManagerBase::RewardVideoEventsGlobal.OpenEvent.Count(), 0u);
}

TEST_F(AdsScreensDummyTest, ReleaseBuildsNeverRegisterEvenAfterTheSwitchIsToggled)
{
    // Set before Build, because the component decides on registration when it wakes.
    world.application().isDevelopmentBuild = false;
    config.AdsMediation.m_UseDummyAdsOnDevice = true;
    Build(false);
    EXPECT_FALSE(dummy->IsRegistered());
    // Two toggles take the switch from on to off and back to on. It ends in the state that would
    // register on a development build, and here it must not.
    config.AdsMediation.ToggleForceUseDummyAdsOnDevice();
    config.AdsMediation.ToggleForceUseDummyAdsOnDevice();
    EXPECT_FALSE(dummy->IsRegistered());
    AdsManagerBase::InterstitialEventsGlobal.OnOpened();
    EXPECT_FALSE(interstitial->activeSelf());
}

} // namespace
