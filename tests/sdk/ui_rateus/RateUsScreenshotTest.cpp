// The rate-us popup as the player sees it: drawn by the real renderer over the welcome screen, answered by
// taps.

#include "tests/game/screenshots/RenderedGame.h"

#include "engine/platform/Window.h"
#include "engine/render/Font.h"
#include "game/autoplay/ScreenControls.h"
#include "sdk/core/Managers.h"
#include "sdk/ui/InteractionManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// The limit for waiting until something appears, whereas kSettle is a fixed wait after an action.
constexpr float kShowUp = 12.f;
constexpr float kSettle = 1.f;

// The mean colour (0..1) of the 5x5 pixels around `i_Pixel` (screen pixels from the bottom-left).
glm::vec3 MeanAround(const rk::Image& i_Picture, glm::vec2 i_Pixel)
{
    glm::vec3 sum(0.f);
    int count = 0;
    const int cx = static_cast<int>(i_Pixel.x);
    // Image rows count from the top and i_Pixel from the bottom, so y is flipped: in a picture 960
    // high, y = 100 is row 859.
    const int cy = i_Picture.Height() - 1 - static_cast<int>(i_Pixel.y);
    // The square is cut off at the picture's edges, so a corner pixel averages 3x3 = 9 samples and
    // not 25.
    for (int y = std::max(cy - 2, 0); y <= std::min(cy + 2, i_Picture.Height() - 1); ++y)
        for (int x = std::max(cx - 2, 0); x <= std::min(cx + 2, i_Picture.Width() - 1); ++x, ++count)
            sum += glm::vec3(i_Picture.Pixel(x, y)) / 255.f;
    // If the square lies wholly outside the picture there are no samples, and the result is black
    // instead of a division by zero.
    return count ? sum / static_cast<float>(count) : sum;
}

class RateUsScreenshot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Window = rk::Window::Create({});
        m_Font = rk::Font::Load();
        // A missing font fails the test, while a machine without a suitable OpenGL context only
        // skips it below.
        ASSERT_TRUE(m_Font) << "the UI font is missing";
        if (m_Window)
            m_Game = RenderedGame::Create(*m_Window, m_Font);
        if (!m_Game)
            GTEST_SKIP() << "no OpenGL 3.3 core context can be made here";
        const char* asked = std::getenv("RK_SCREENSHOT_DIR");
        // An empty variable counts as unset. The process id keeps the temporary folders of
        // parallel runs apart.
        m_Folder = asked && *asked ? std::filesystem::path(asked)
                                   : std::filesystem::temp_directory_path() /
                                         ("relaykick-rateus-" + std::to_string(getpid()));
        // A folder that was asked for survives TearDown with its pictures; the temporary one is
        // deleted.
        m_Keep = asked && *asked;
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override
    {
        m_Game.reset();
        if (!m_Keep)
            std::filesystem::remove_all(m_Folder);
    }

    // Declared before m_Game, so it is destroyed after it: the game is created on this window.
    std::unique_ptr<rk::Window> m_Window;
    std::shared_ptr<const rk::Font> m_Font;
    std::unique_ptr<RenderedGame> m_Game;
    std::filesystem::path m_Folder;
    bool m_Keep = false;
};

TEST_F(RateUsScreenshot, FourTappedStarsShineGoldBesideADarkFifthAndRateIsOffered)
{
    m_Game->Load("scenes/Game.json");
    ASSERT_TRUE(m_Game->RunUntil([] { return ScreenControls::Visible("Tap To Start") != nullptr; }, kShowUp));
    // The start label can already be visible while the splash still covers it, so both conditions
    // are awaited in turn.
    ASSERT_TRUE(m_Game->RunUntil([] { return !ScreenControls::IsOpen("SplashBackground"); }, kShowUp));
    QuorvelSDKSlim::Managers::Instance()->InteractionManager->ShowRateUsPopup();
    m_Game->Wait(kSettle);
    EXPECT_FALSE(ScreenControls::IsTappable("RateUs Yes Button")) << "rating waits for a star";
    ASSERT_TRUE(m_Game->Tap("Star4"));
    m_Game->Wait(kSettle);
    EXPECT_TRUE(ScreenControls::IsTappable("RateUs Yes Button"));

    const rk::Image picture = m_Game->Shot(m_Folder.string(), "rate_us");
    ASSERT_FALSE(picture.Empty());
    const glm::vec3 lit = MeanAround(picture, *ScreenControls::CentrePixel("Star4"));
    const glm::vec3 dark = MeanAround(picture, *ScreenControls::CentrePixel("Star5"));
    // Gold means strong red and green with little blue, which is why the dark star is told apart
    // by its blue.
    EXPECT_GT(lit.r, 0.8f);
    EXPECT_GT(lit.g, 0.6f);
    EXPECT_LT(lit.b, 0.45f) << "a lit star is gold";
    EXPECT_GT(dark.b, lit.b + 0.3f)
        << "the unlit fifth star is only a rim: the panel shows through its middle";
    // Left of the label, on the button's face.
    const glm::vec3 rate =
        MeanAround(picture, *ScreenControls::CentrePixel("RateUs Yes Button") - glm::vec2(110.f, 0.f));
    EXPECT_GT(rate.r, 0.8f);
    EXPECT_LT(rate.b, 0.45f) << "the rate button wears the primary colour";

    // "Later" closes the popup without rating, although four stars are already chosen.
    ASSERT_TRUE(m_Game->Tap("RateUs Later Button"));
    m_Game->Wait(kSettle);
    EXPECT_FALSE(ScreenControls::IsOpen("RateUs Later Button"));
    EXPECT_NE(ScreenControls::Visible("Tap To Start"), nullptr) << "the welcome screen is back";
}

} // namespace
