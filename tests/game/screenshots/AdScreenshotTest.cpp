// The local ad network's creatives drawn over the real game by the OpenGL renderer: a rewarded video over
// the level-completed screen and the banner in play (pictures kept in RK_SCREENSHOT_DIR when set).

#include "PictureTest.h"
#include "RenderedGame.h"

#include "engine/platform/Window.h"
#include "engine/render/Font.h"
#include "game/autoplay/ScreenControls.h"
#include "game/core/GameManager.h"
#include "services/adnet/AdNetworkSystem.h"
#include "services/adnet/BannerLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{

// Largest difference per channel between a flat panel's colour and its pixels.
constexpr float kTolerance = 0.06f;

glm::vec3 PixelAt(const rk::Image& picture, int x, int yFromBottom)
{
    return glm::vec3(picture.Pixel(x, picture.Height() - 1 - yFromBottom)) / 255.f;
}

bool Near(glm::vec3 a, glm::vec3 b)
{
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(kTolerance)));
}

class AdScreenshotTest : public PictureTest
{
protected:
    void SetUp() override
    {
        PictureTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Always filled, and left on screen until the picture is taken; the debugger drawn in the window.
        services::AdNetworkSystem::Options options;
        options.config.rewarded.fill = 1.0;
        options.config.interstitial.fill = 1.0;
        options.config.banner.fill = 1.0;
        options.selfClosing = false;
        options.window = s_Window->NativeWindow();
        options.glContext = s_Window->NativeContext();
        m_Network = &services::AdNetworkSystem::Install(m_Game->world, options).Network();
    }

    void Play()
    {
        m_Game->Load("scenes/Game.json");
        ASSERT_TRUE(
            m_Game->RunUntil([] { return ScreenControls::Visible("Tap To Start") != nullptr; }, kShowUp));
        ASSERT_TRUE(m_Game->RunUntil([] { return !ScreenControls::IsOpen("SplashBackground"); }, kShowUp));
        m_Game->Wait(kSettle);
        ASSERT_TRUE(m_Game->Tap("Tap To Start"));
        m_Game->Wait(kSettle);
    }

    rk::Image Shoot(const std::string& name) { return m_Game->Shot(s_Folder.string(), name); }

    services::AdNetwork* m_Network = nullptr;
};

TEST_F(AdScreenshotTest, ARewardedVideoCoversTheLevelCompletedScreen)
{
    Play();
    QuorvelSDKSlim::GameManager::Instance()->LevelCompleted();
    ASSERT_TRUE(m_Game->RunUntil([] { return ScreenControls::IsOpen("Screen_LevelCompleted"); }, kShowUp));
    m_Game->Wait(kSettle);
    m_Network->LoadRewardedAd("screenshot-rv");
    m_Game->Wait(float(m_Network->Config().rewarded.latency) + 0.1f);
    m_Network->ShowRewardedAd("screenshot-rv", "LevelCompleted_ClaimRV");
    m_Game->Wait(1.2f);
    const rk::Image picture = Shoot("rewarded_over_level_completed");
    ASSERT_FALSE(picture.Empty());
    const int w = picture.Width();
    const int h = picture.Height();
    // The creative's blue card in the middle, the dark veil in the corners over the game.
    EXPECT_TRUE(Near(PixelAt(picture, w / 2, h / 2 - h / 8), {0.16f, 0.55f, 0.98f}))
        << "the card is not in the middle of the screen";
    const glm::vec3 corner = PixelAt(picture, 4, 4);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.5f) << "the veil does not cover the game";
}

TEST_F(AdScreenshotTest, TheBannerSitsAtTheBottomCentreAtTheBannerHeight)
{
    Play();
    m_Network->CreateBanner("screenshot-banner");
    m_Network->SetBannerBackgroundColor("screenshot-banner", glm::vec4(1.0f));
    m_Network->ShowBanner("screenshot-banner");
    m_Game->Wait(float(m_Network->Config().banner.latency) + 0.5f);
    const rk::Image picture = Shoot("banner_in_play");
    ASSERT_FALSE(picture.Empty());
    const int height = services::BannerLayout::PixelHeight(160.f, picture.Height());
    const glm::vec3 orange{0.98f, 0.55f, 0.12f};
    EXPECT_TRUE(Near(PixelAt(picture, 16, height / 2), orange)) << "no banner creative at the bottom";
    EXPECT_FALSE(Near(PixelAt(picture, 16, height + 6), orange)) << "the banner is taller than its rule";
}

TEST_F(AdScreenshotTest, TheMediationDebuggerListsTheAdUnitsOverTheGame)
{
    Play();
    m_Network->LoadInterstitial("screenshot-interstitial");
    m_Network->LoadRewardedAd("screenshot-rv");
    m_Game->Wait(2.f);
    const rk::Image before = Shoot("before_mediation_debugger");
    m_Network->ShowMediationDebugger();
    m_Game->Wait(0.2f);
    const rk::Image picture = Shoot("mediation_debugger");
    ASSERT_FALSE(picture.Empty());
    // The window's dark panel near the top-left corner, where the street was.
    const int y = picture.Height() - 220;
    const glm::vec3 panel = PixelAt(picture, 200, y);
    EXPECT_LT(panel.r + panel.g + panel.b, 0.45f) << "no debugger window drawn";
    EXPECT_FALSE(Near(panel, PixelAt(before, 200, y)));
}

} // namespace
