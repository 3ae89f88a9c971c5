// Plays the real scenes drawn by the OpenGL renderer in an offscreen window, keeps a picture of each menu
// moment (in RK_SCREENSHOT_DIR when set) and checks pixels against what the scene says is on top there.

#include "PictureTest.h"
#include "RenderedGame.h"
#include "ShownControls.h"

#include "engine/platform/Window.h"
#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/autoplay/ScreenControls.h"
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{

constexpr const char* kLoadingScene = "scenes/Loading.json";
constexpr const char* kGameScene = "scenes/Game.json";
// Largest difference per channel between a plain opaque rectangle's colour and its pixels.
constexpr float kPlainTolerance = 0.05f;
// Largest difference in channel shares for a sprite whose shading only brightens or darkens its colour.
constexpr float kChromaTolerance = 0.06f;
// Below this alpha a graphic lets the game through, so its own colour is not what the pixel shows.
constexpr float kOpaque = 0.95f;

glm::vec3 ToUnit(glm::u8vec4 pixel)
{
    return glm::vec3(pixel) / 255.f;
}

float Brightness(const glm::vec3& color)
{
    return color.r + color.g + color.b;
}

// The colour's share of each channel: what stays when shading scales it.
glm::vec3 Chroma(const glm::vec3& color)
{
    return color / std::max(Brightness(color), 1e-3f);
}

std::string Text(const glm::vec3& color)
{
    return std::to_string(color.r) + " " + std::to_string(color.g) + " " + std::to_string(color.b);
}

class MenuScreenshotTest : public PictureTest
{
protected:
    // Loads the game scene and waits for the splash to go and the welcome screen to settle.
    void OpenWelcome()
    {
        m_Game->Load(kGameScene);
        ASSERT_TRUE(
            m_Game->RunUntil([] { return ScreenControls::Visible("Tap To Start") != nullptr; }, kShowUp));
        ASSERT_TRUE(m_Game->RunUntil([] { return !ScreenControls::IsOpen("SplashBackground"); }, kShowUp));
        m_Game->Wait(kSettle);
    }

    // Taps "Tap To Start" and waits until the first-play hint shows.
    void Play()
    {
        OpenWelcome();
        ASSERT_TRUE(m_Game->Tap("Tap To Start"));
        ASSERT_TRUE(m_Game->RunUntil([] { return ScreenControls::Visible("HintText") != nullptr; }, kShowUp));
        m_Game->Wait(kSettle);
    }

    // Keeps the last frame as `name`.png and reads what the UI drew in it.
    void Shoot(const std::string& name)
    {
        m_Picture = m_Game->Shot(s_Folder.string(), name);
        ASSERT_FALSE(m_Picture.Empty());
        m_Shown = ShownControls::Gather(*s_Font);
    }

    // Per-channel median of the (2 radius + 1)-pixel square around `pixel` of `picture`.
    static glm::vec3 Median(const rk::Image& picture, glm::vec2 pixel, int radius = 2)
    {
        std::array<std::vector<float>, 3> channels;
        const int cx = static_cast<int>(pixel.x);
        const int cy = picture.Height() - 1 - static_cast<int>(pixel.y);
        for (int y = std::max(cy - radius, 0); y <= std::min(cy + radius, picture.Height() - 1); ++y)
            for (int x = std::max(cx - radius, 0); x <= std::min(cx + radius, picture.Width() - 1); ++x)
                for (int c = 0; c < 3; ++c)
                    channels[c].push_back(ToUnit(picture.Pixel(x, y))[c]);
        glm::vec3 median(0.f);
        for (int c = 0; c < 3; ++c)
        {
            std::nth_element(channels[c].begin(), channels[c].begin() + channels[c].size() / 2,
                             channels[c].end());
            median[c] = channels[c][channels[c].size() / 2];
        }
        return median;
    }

    // The shown control called `name` (the first text at or under it when `text`).
    const ShownControl* Find(const std::string& name, bool text = false) const
    {
        for (const ShownControl& control : m_Shown)
        {
            const bool called = control.path.ends_with("/" + name) || control.path == name;
            if (text ? control.kind == ShownControl::Kind::Text && control.IsUnder(name) : called)
                return &control;
        }
        return nullptr;
    }

    // The pooled coin images on their way to the balance.
    std::vector<const ShownControl*> FlyingCoins() const
    {
        std::vector<const ShownControl*> coins;
        for (const ShownControl& control : m_Shown)
            if (control.path.find("/CoinUI") != std::string::npos)
                coins.push_back(&control);
        return coins;
    }

    // Where the graphic called `name` is on top of every other; fails the test when it is nowhere.
    glm::vec2 UncoveredPoint(const std::string& name) const
    {
        const std::optional<glm::vec2> point = ShownControls::UncoveredPoint(m_Shown, name);
        EXPECT_TRUE(point.has_value()) << name << " is covered or not drawn";
        return point.value_or(glm::vec2(0.f));
    }

    // Expects the opaque graphic called `name` to show its colour where nothing covers it.
    void ExpectOwnColour(const std::string& name) const
    {
        SCOPED_TRACE(name);
        const ShownControl* control = Find(name);
        ASSERT_NE(control, nullptr) << "not drawn";
        const glm::vec4 color = control->graphic->DrawColor();
        ASSERT_GE(color.a, kOpaque) << "see-through: the pixel is not its colour";
        const glm::vec3 seen = Median(m_Picture, UncoveredPoint(name));
        const auto* image = dynamic_cast<const rk::UiImage*>(control->graphic);
        if (image && image->sprite.empty())
        {
            const glm::vec3 difference = glm::abs(seen - glm::vec3(color));
            EXPECT_LT(std::max({difference.r, difference.g, difference.b}), kPlainTolerance)
                << "seen " << Text(seen) << " for " << Text(color);
            return;
        }
        const glm::vec3 difference = glm::abs(Chroma(seen) - Chroma(color));
        EXPECT_LT(std::max({difference.r, difference.g, difference.b}), kChromaTolerance)
            << "seen " << Text(seen) << " for " << Text(color);
        const float ratio = Brightness(seen) / Brightness(color);
        EXPECT_GT(ratio, 0.6f) << "seen " << Text(seen) << " for " << Text(color);
        EXPECT_LT(ratio, 1.15f) << "seen " << Text(seen) << " for " << Text(color);
    }

    // Expects the text at or under `name` to be drawn: a fair share of its ink box in its face colour.
    void ExpectTextDrawn(const std::string& name) const
    {
        SCOPED_TRACE(name);
        const ShownControl* text = Find(name, true);
        ASSERT_NE(text, nullptr) << "no text shown";
        const glm::vec3 face(text->graphic->DrawColor());
        int inFace = 0;
        int total = 0;
        for (int y = static_cast<int>(text->min.y); y < static_cast<int>(text->max.y); ++y)
            for (int x = static_cast<int>(text->min.x); x < static_cast<int>(text->max.x); ++x, ++total)
            {
                const glm::vec3 seen = ToUnit(m_Picture.Pixel(x, m_Picture.Height() - 1 - y));
                const glm::vec3 difference = glm::abs(seen - face);
                inFace += std::max({difference.r, difference.g, difference.b}) < 0.12f ? 1 : 0;
            }
        ASSERT_GT(total, 0);
        EXPECT_GT(static_cast<float>(inFace) / static_cast<float>(total), 0.08f)
            << inFace << " of " << total << " pixels in the face colour " << Text(face);
    }

    rk::Image m_Picture;
    std::vector<ShownControl> m_Shown;
};

TEST_F(MenuScreenshotTest, TheLoadingSceneFillsItsBarUnderTheTitle)
{
    m_Game->Load(kLoadingScene);
    m_Game->Wait(0.5f);
    Shoot("loading");
    ExpectOwnColour("Fill");
    ExpectTextDrawn("Title");
    ExpectTextDrawn("LoadingLabel");
}

TEST_F(MenuScreenshotTest, TheSplashCoversTheStartingGameWithTheLogo)
{
    m_Game->Load(kLoadingScene);
    ASSERT_TRUE(m_Game->RunUntil([] { return ScreenControls::Visible("SplashLogo") != nullptr; }, kShowUp));
    m_Game->Wait(0.3f);
    Shoot("splash");
    ExpectOwnColour("SplashBackground");
    const ShownControl* logo = Find("SplashLogo");
    ASSERT_NE(logo, nullptr);
    const glm::vec3 background(Find("SplashBackground")->graphic->DrawColor());
    const glm::vec3 middle = Median(m_Picture, (logo->min + logo->max) * 0.5f);
    EXPECT_GT(glm::distance(middle, background), 0.2f) << "the logo's middle shows " << Text(middle);
}

TEST_F(MenuScreenshotTest, TheWelcomeScreenShowsItsButtonsInTheirColours)
{
    OpenWelcome();
    Shoot("welcome");
    ExpectOwnColour("Tap To Start");
    ExpectTextDrawn("Tap To Start");
    ExpectOwnColour("SettingsButton");
    ExpectOwnColour("VibrationButton");
}

TEST_F(MenuScreenshotTest, TheSettingsPanelIsLightOverADimmedGame)
{
    OpenWelcome();
    const rk::Image before = m_Game->Shot(s_Folder.string(), "welcome_before_settings");
    ASSERT_TRUE(m_Game->Tap("SettingsButton"));
    ASSERT_TRUE(m_Game->RunUntil([] { return ScreenControls::Visible("CloseButton") != nullptr; }, kShowUp));
    m_Game->Wait(kSettle);
    Shoot("settings");
    ExpectOwnColour("Panel");
    EXPECT_GT(Brightness(Median(m_Picture, UncoveredPoint("Panel"))), 2.4f) << "a light panel";
    ExpectTextDrawn("Heading");
    ExpectTextDrawn("Music Toggle");
    ExpectOwnColour("CloseButton");
    const glm::vec2 dimmed = UncoveredPoint("Backdrop");
    EXPECT_LT(Brightness(Median(m_Picture, dimmed, 8)), 0.6f * Brightness(Median(before, dimmed, 8)))
        << "the backdrop darkens the game";
}

TEST_F(MenuScreenshotTest, TheHudInPlayShowsTheLevelTheCoinsAndTheFirstPlayHint)
{
    Play();
    Shoot("hud_hint");
    ExpectTextDrawn("Level ID");
    ExpectTextDrawn("Top Coins");
    ExpectTextDrawn("HintText");
    EXPECT_NE(Find("Finger"), nullptr) << "the hint's finger";
}

TEST_F(MenuScreenshotTest, TheLevelCompletedScreenSendsCoinsFlyingToTheBalance)
{
    Play();
    m_Game->KickTurnedBy(0.f);
    QuorvelSDKSlim::GameManager::Instance()->LevelCompleted();
    // The screen shows its decline button only after a delay.
    m_Game->Wait(kSettle);
    // The decline button is a see-through rectangle behind its label: it is on screen once the label is.
    const auto declineShown = [this]
    {
        m_Shown = ShownControls::Gather(*s_Font);
        const ShownControl* label = Find("No Thanks Button", true);
        return label && label->graphic->DrawColor().a > kOpaque * 0.9f;
    };
    ASSERT_TRUE(m_Game->RunUntil(declineShown, kShowUp));
    m_Game->Wait(kSettle);
    m_Shown = ShownControls::Gather(*s_Font);
    const std::optional<ShownControl> decline = ShownControls::BoxOf(m_Shown, "No Thanks Button");
    ASSERT_TRUE(decline.has_value());
    m_Game->TapAt((decline->min + decline->max) * 0.5f);
    ASSERT_TRUE(m_Game->RunUntil(
        [this]
        {
            m_Shown = ShownControls::Gather(*s_Font);
            return !FlyingCoins().empty();
        },
        kShowUp));
    m_Game->Wait(0.25f);
    Shoot("level_completed");
    ExpectTextDrawn("Title");
    int golden = 0;
    for (const ShownControl* coin : FlyingCoins())
    {
        const glm::vec3 middle = Median(m_Picture, (coin->min + coin->max) * 0.5f, 1);
        golden += middle.r > 0.6f && middle.r > middle.b + 0.25f ? 1 : 0;
    }
    EXPECT_GT(golden, 0) << "no golden coin in flight";
}

TEST_F(MenuScreenshotTest, TheLevelFailedScreenOffersARestartOverADimmedGame)
{
    Play();
    m_Game->KickTurnedBy(35.f);
    ASSERT_TRUE(
        m_Game->RunUntil([] { return ScreenControls::Visible("Tap To Restart") != nullptr; }, kShowUp));
    m_Game->Wait(kSettle);
    Shoot("level_failed");
    ExpectOwnColour("Tap To Restart");
    ExpectTextDrawn("Tap To Restart");
    ExpectTextDrawn("Title");
    // Whatever the camera shows behind it, the backdrop lets through only its own share of the light.
    const glm::vec4 dim = Find("Backdrop")->graphic->DrawColor();
    const glm::vec3 seen = Median(m_Picture, UncoveredPoint("Backdrop"), 8);
    const glm::vec3 brightest = glm::vec3(1.f - dim.a) + glm::vec3(dim) * dim.a;
    for (int c = 0; c < 3; ++c)
        EXPECT_LT(seen[c], brightest[c] + kPlainTolerance) << "the backdrop darkens the game: " << Text(seen);
}

} // namespace
