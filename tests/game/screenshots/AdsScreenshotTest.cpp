// Pictures of the advertising screens in the real game, drawn by the OpenGL renderer offscreen (kept in
// RK_SCREENSHOT_DIR when set): the cross-promotion window on the welcome screen with its clip playing, the
// countdown before an interstitial, the banner's background in play, the dummy interstitial and the hidden
// advert test panel of a development build.

#include "PictureTest.h"
#include "RenderedGame.h"
#include "ShownControls.h"

#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "game/autoplay/ScreenControls.h"
#include "sdk/ads/AdsInterstitialPreview.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/ads/AdsMediation.h"
#include "sdk/remote/FirebaseRemoteConfigBase.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>

#include <filesystem>

namespace
{

glm::vec3 PixelAt(const rk::Image& i_Picture, glm::vec2 i_Point)
{
    const int x = static_cast<int>(i_Point.x);
    const int y = i_Picture.Height() - 1 - static_cast<int>(i_Point.y);
    return glm::vec3(i_Picture.Pixel(x, y)) / 255.f;
}

class AdsScreenshotTest : public PictureTest
{
protected:
    // Loads the game scene on its `i_Launch`th launch and waits for the welcome screen to settle.
    void OpenWelcome(int i_Launch, bool i_Development = false)
    {
        m_Game->world.application().isDevelopmentBuild = i_Development;
        // The storage counts this launch when it wakes.
        rk::PlayerPrefs::SetInt("GameLaunchCount", i_Launch - 1);
        m_Game->Load("scenes/Game.json");
        ASSERT_TRUE(
            m_Game->RunUntil([] { return ScreenControls::Visible("Tap To Start") != nullptr; }, kShowUp));
        ASSERT_TRUE(m_Game->RunUntil([] { return !ScreenControls::IsOpen("SplashBackground"); }, kShowUp));
        m_Game->Wait(kSettle);
    }

    void Shoot(const std::string& i_Name)
    {
        m_Picture = m_Game->Shot(s_Folder.string(), i_Name);
        ASSERT_FALSE(m_Picture.Empty());
        m_Shown = ShownControls::Gather(*s_Font);
    }

    // Where the graphic called `i_Name` is on top; fails the test when it is nowhere.
    glm::vec2 Uncovered(const std::string& i_Name) const
    {
        const std::optional<glm::vec2> point = ShownControls::UncoveredPoint(m_Shown, i_Name);
        EXPECT_TRUE(point.has_value()) << i_Name << " is covered or not drawn";
        return point.value_or(glm::vec2(0.f));
    }

    // Expects the plain graphic called `i_Name` to show its own colour where nothing covers it.
    void ExpectOwnColour(const std::string& i_Name, float i_Tolerance = 0.06f) const
    {
        SCOPED_TRACE(i_Name);
        const std::optional<ShownControl> box = ShownControls::BoxOf(m_Shown, i_Name);
        ASSERT_TRUE(box.has_value()) << "not drawn";
        const glm::vec3 seen = PixelAt(m_Picture, Uncovered(i_Name));
        const glm::vec3 drawn(box->graphic->DrawColor());
        // A see-through band shows its colour mixed with what lies under it.
        const float alpha = box->graphic->DrawColor().a;
        const glm::vec3 difference = glm::abs(seen - drawn) * alpha;
        EXPECT_LT(glm::max(difference.r, glm::max(difference.g, difference.b)), i_Tolerance)
            << "seen " << seen.r << " " << seen.g << " " << seen.b;
    }

    rk::Image m_Picture;
    std::vector<ShownControl> m_Shown;
};

TEST_F(AdsScreenshotTest, TheCrossPromotionWindowPlaysItsClipOnTheWelcomeScreen)
{
    OpenWelcome(2);
    ASSERT_NE(ScreenControls::Visible("CrossPromoVid"), nullptr) << "a second launch shows the window";
    // Past the slide and into the clip, whose sky is blue over a green pitch.
    m_Game->Wait(0.6f);
    Shoot("cross_promo");
    const std::optional<ShownControl> video = ShownControls::BoxOf(m_Shown, "Video");
    ASSERT_TRUE(video.has_value());
    const glm::vec2 size = video->max - video->min;
    const glm::vec3 sky = PixelAt(m_Picture, video->min + size * glm::vec2(0.5f, 0.85f));
    const glm::vec3 pitch = PixelAt(m_Picture, video->min + size * glm::vec2(0.5f, 0.1f));
    EXPECT_GT(sky.b, sky.r + 0.2f) << "the clip's sky";
    EXPECT_GT(pitch.g, pitch.b + 0.2f) << "the clip's pitch";
    EXPECT_TRUE(ShownControls::BoxOf(m_Shown, "Promotext").has_value());
    ExpectOwnColour("PlayButton", 0.25f);
    EXPECT_GE(video->min.x, 0.f) << "fully slid in";

    ASSERT_TRUE(m_Game->Tap("Tap To Start"));
    m_Game->Wait(0.2f);
    EXPECT_EQ(ScreenControls::Visible("CrossPromoVid"), nullptr) << "play hides it";
}

TEST_F(AdsScreenshotTest, TheFirstLaunchShowsNoCrossPromotion)
{
    OpenWelcome(1);
    EXPECT_EQ(ScreenControls::Visible("CrossPromoVid"), nullptr);
}

TEST_F(AdsScreenshotTest, TheCountdownBeforeAnInterstitialCoversTheGame)
{
    OpenWelcome(1);
    auto* preview = rk::World::Current().FindObjectOfType<QuorvelSDKSlim::AdsInterstitialPreview>();
    ASSERT_NE(preview, nullptr);
    bool asked = false;
    preview->Show([&] { asked = true; });
    m_Game->Wait(0.7f);
    Shoot("interstitial_preview");
    ExpectOwnColour("Count", 0.25f);
    EXPECT_TRUE(ShownControls::BoxOf(m_Shown, "Digits").has_value());
    EXPECT_FALSE(asked);
    m_Game->Wait(1.0f);
    EXPECT_TRUE(asked) << "the advert is asked for as 1 ends";
    m_Game->Wait(0.6f);
    EXPECT_EQ(ScreenControls::Visible("Count"), nullptr) << "closed after 0";
}

TEST_F(AdsScreenshotTest, TheBannerBackgroundLiesAlongTheBottomInPlay)
{
    OpenWelcome(1);
    ASSERT_TRUE(m_Game->Tap("Tap To Start"));
    m_Game->Wait(kSettle);
    // What the adapter raises when it asks the network for the banner.
    QuorvelSDKSlim::AdsManagerBase::BannerEventsGlobal.OnShown();
    m_Game->Wait(0.1f);
    Shoot("banner_background");
    const std::optional<ShownControl> band = ShownControls::BoxOf(m_Shown, "AdsBannerBg");
    ASSERT_TRUE(band.has_value());
    EXPECT_FLOAT_EQ(band->min.y, 0.f);
    EXPECT_NEAR(band->max.y - band->min.y, 90.f, 1.f) << "a 90-pixel banner on a 960-pixel screen";
    EXPECT_NEAR(band->max.x - band->min.x, static_cast<float>(m_Picture.Width()), 1.f);
    ExpectOwnColour("AdsBannerBg");
    QuorvelSDKSlim::AdsManagerBase::BannerEventsGlobal.OnHidden();
    m_Game->Wait(0.1f);
    EXPECT_FALSE(ShownControls::BoxOf(ShownControls::Gather(*s_Font), "AdsBannerBg").has_value());
}

TEST_F(AdsScreenshotTest, ADummyInterstitialCoversTheGameUntilItsCloseIsTapped)
{
    OpenWelcome(1, true);
    QuorvelSDKSlim::AdsMediation* mediation = QuorvelSDKSlim::AdsMediation::Loaded();
    ASSERT_NE(mediation, nullptr);
    mediation->SetForceUseDummyAdsOnDevice(true);
    // What the adapter raises when it is asked for a dummy interstitial.
    QuorvelSDKSlim::AdsManagerBase::InterstitialEventsGlobal.OnOpened();
    m_Game->Wait(0.2f);
    Shoot("dummy_interstitial");
    ExpectOwnColour("Close Interstitial", 0.25f);
    EXPECT_TRUE(ShownControls::BoxOf(m_Shown, "Title").has_value());
    ASSERT_TRUE(m_Game->Tap("Close Interstitial"));
    EXPECT_EQ(ScreenControls::Visible("InterstitialScreen"), nullptr);
    mediation->SetForceUseDummyAdsOnDevice(false);
}

TEST_F(AdsScreenshotTest, ADummyRewardedVideoPaysThroughTheAdsManagerAndItsAdapter)
{
    OpenWelcome(1, true);
    QuorvelSDKSlim::AdsMediation* mediation = QuorvelSDKSlim::AdsMediation::Loaded();
    ASSERT_NE(mediation, nullptr);
    mediation->SetForceUseDummyAdsOnDevice(true);
    auto* ads = rk::World::Current().FindObjectOfType<QuorvelSDKSlim::AdsManagerBase>();
    ASSERT_NE(ads, nullptr);
    // The manager starts advertising once its wait for the remote configuration is over.
    ASSERT_TRUE(m_Game->RunUntil([ads] { return ads->IsInit; }, kShowUp));
    int rewarded = 0;
    int failed = 0;
    ads->ShowRewardVideo([&] { ++rewarded; }, [&] { ++failed; }, "TestPlacement");
    ASSERT_TRUE(
        m_Game->RunUntil([] { return ScreenControls::Visible("Close Reward Video") != nullptr; }, kShowUp));
    m_Game->Wait(0.2f);
    Shoot("dummy_rewarded_video");
    ASSERT_TRUE(m_Game->Tap("Close Reward Video"));
    ASSERT_TRUE(m_Game->RunUntil([&] { return rewarded + failed > 0; }, 2.f));
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(ScreenControls::Visible("RewardVideoScreen"), nullptr);

    ads->ShowRewardVideo([&] { ++rewarded; }, [&] { ++failed; }, "TestPlacement");
    ASSERT_TRUE(m_Game->Tap("Fail Reward Video", kShowUp));
    ASSERT_TRUE(m_Game->RunUntil([&] { return failed > 0; }, 2.f));
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(failed, 1);
    mediation->SetForceUseDummyAdsOnDevice(false);
}

TEST_F(AdsScreenshotTest, SixTapsInTheCornerOpenTheAdvertTestPanel)
{
    OpenWelcome(1, true);
    QuorvelSDKSlim::AdsMediation::RemoteConfig().IsTestSuiteEnabled.SetToDefaultValue(true, true);
    // The trigger is a clear 120-unit square in the top-left corner: 60 pixels on the 540 x 960 screen.
    for (int tap = 0; tap < 6; ++tap)
        m_Game->TapAt({30.f, 930.f});
    m_Game->Wait(0.2f);
    ASSERT_NE(ScreenControls::Visible("TestShowBanner"), nullptr);
    Shoot("ads_test_panel");
    ExpectOwnColour("TestShowInterstitial", 0.25f);
    EXPECT_TRUE(ShownControls::BoxOf(m_Shown, "ToggleForceDummyAds").has_value());
    ASSERT_TRUE(m_Game->Tap("Close"));
    EXPECT_EQ(ScreenControls::Visible("TestShowBanner"), nullptr);
    QuorvelSDKSlim::AdsMediation::RemoteConfig().IsTestSuiteEnabled.SetToDefaultValue(false, true);
}

} // namespace
