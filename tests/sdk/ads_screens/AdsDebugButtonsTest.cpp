/*
 * Exercises a hidden tap control that opens a debug panel after six taps in quick succession, and
 * the label on that panel that shows whether dummy ads are forced. The fixture builds the
 * component with its panel and label, and TapSeries spaces the taps in time, since the gaps decide
 * whether a series goes on or starts over. The remote switch gates the taps, while the build type
 * affects what the label reads.
 */
#include "AdsScreensWorld.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdsDebugButtons.h"
#include "sdk/ads/AdsMediation.h"
#include "sdk/remote/FirebaseRemoteConfigBase.h"

#include <vector>

namespace
{

using QuorvelSDKSlim::AdsDebugButtons;
using QuorvelSDKSlim::AdsMediation;

class AdsDebugButtonsTest : public AdsScreensWorld
{
protected:
    AdsDebugButtonsTest()
    {
        // Taps are ignored while this switch is off, so it must be on for the series tests to open
        // anything.
        AdsMediation::RemoteConfig().IsTestSuiteEnabled.SetToDefaultValue(true, true);
        rk::GameObject* holder = world.CreateGameObject("AdsDebugButtons");
        // Kept inactive until the panel and label are assigned, so the component does not wake
        // with them unset.
        holder->SetActive(false);
        panel = world.CreateGameObject("Panel", holder);
        label = world.CreateGameObject("Label", panel)->AddComponent<rk::Text>();
        // The placeholder is filled with the state of the switch, giving for example "Dummy ads:
        // False".
        label->SetText("Dummy ads: {0}");
        buttons = holder->AddComponent<AdsDebugButtons>();
        buttons->Panel = panel;
        buttons->ForceDummyAds = label;
        holder->SetActive(true);
        Frame();
    }

    // Taps the hidden control once per gap, `i_Gaps[k]` seconds after the previous tap.
    void TapSeries(const std::vector<float>& i_Gaps)
    {
        for (float gap : i_Gaps)
        {
            // Time runs before the tap, so the first gap also delays the first tap of a series.
            Run(gap);
            buttons->TryOpenTestSuiteClicked();
        }
    }

    rk::GameObject* panel = nullptr;
    rk::Text* label = nullptr;
    AdsDebugButtons* buttons = nullptr;
};

TEST_F(AdsDebugButtonsTest, StartsClosed)
{
    EXPECT_FALSE(buttons->IsOpen());
}

TEST_F(AdsDebugButtonsTest, SixQuickTapsOpenThePanel)
{
    // The gap of 1.9 seconds still belongs to the series, and the count carries over into the next
    // TapSeries call, whose single tap is the sixth.
    TapSeries({0.1f, 0.5f, 0.5f, 1.9f, 0.5f});
    EXPECT_FALSE(buttons->IsOpen()) << "five taps are not enough";
    TapSeries({0.5f});
    EXPECT_TRUE(buttons->IsOpen());
    EXPECT_EQ(buttons->ClickCounter, buttons->ClickCounterDefault);
}

TEST_F(AdsDebugButtonsTest, APauseStartsANewSeries)
{
    TapSeries({0.1f, 0.3f, 0.3f, 0.3f, 0.3f});
    // The late tap is not lost but counts as the first of the new series: four more make five, and
    // the one after them opens the panel.
    TapSeries({2.5f});
    EXPECT_FALSE(buttons->IsOpen()) << "the sixth tap came too late; it starts a new series";
    TapSeries({0.3f, 0.3f, 0.3f, 0.3f});
    EXPECT_FALSE(buttons->IsOpen());
    TapSeries({0.3f});
    EXPECT_TRUE(buttons->IsOpen());
}

TEST_F(AdsDebugButtonsTest, IgnoredWhileTheRemoteSwitchIsOff)
{
    AdsMediation::RemoteConfig().IsTestSuiteEnabled.SetToDefaultValue(false, true);
    // Twice the number of taps that would otherwise open the panel.
    TapSeries(std::vector<float>(12, 0.2f));
    EXPECT_FALSE(buttons->IsOpen());
}

TEST_F(AdsDebugButtonsTest, CloseHidesThePanelAndANewSeriesIsNeeded)
{
    TapSeries(std::vector<float>(6, 0.2f));
    ASSERT_TRUE(buttons->IsOpen());
    buttons->Close();
    EXPECT_FALSE(buttons->IsOpen());
    TapSeries({0.2f});
    EXPECT_FALSE(buttons->IsOpen());
}

TEST_F(AdsDebugButtonsTest, TheLabelShowsTheDummySwitch)
{
    config.AdsMediation.m_UseDummyAdsOnDevice = false;
    // The field was written directly, so the component is switched off and on again before its
    // label is read.
    buttons->gameObject()->SetActive(false);
    buttons->gameObject()->SetActive(true);
    EXPECT_EQ(label->text, "Dummy ads: False");
    buttons->ToggleForceDummyAds(label);
    EXPECT_EQ(label->text, "Dummy ads: True");
    buttons->ToggleForceDummyAds(label);
    EXPECT_EQ(label->text, "Dummy ads: False");
}

TEST_F(AdsDebugButtonsTest, OnAReleaseBuildTheLabelReadsFalseWhateverTheSwitch)
{
    world.application().isDevelopmentBuild = false;
    buttons->ToggleForceDummyAds(label);
    // The stored switch did turn on, so the False on the label comes from the build type.
    EXPECT_TRUE(config.AdsMediation.m_UseDummyAdsOnDevice);
    EXPECT_EQ(label->text, "Dummy ads: False");
}

} // namespace
