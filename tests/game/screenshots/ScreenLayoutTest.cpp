// Every screen of the real game scene, on a tall phone, a full-HD phone and a landscape window, after its
// tweens settle: nothing a player sees or taps leaves the screen, texts and buttons never overlap, and
// every button is big enough for a finger.

#include "ShownControls.h"

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Font.h"
#include "game/autoplay/ScreenControls.h"
#include "game/core/GameManager.h"
#include "tests/game/integration/GameSceneFixture.h"

#include <glm/vector_relational.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The smallest side of a tap target, in canvas units at the reference resolution.
constexpr float kMinTap = 120.f;
// Boxes may share this many canvas units in either direction before they count as overlapping (the
// ink boxes of texts include the font's full ascent and descent).
constexpr float kTouching = 2.f;
// Boxes may reach this many pixels past the screen's edge (anti-aliased rims).
constexpr float kEdgeSlack = 1.f;
// A rich player far into the game: the widest numbers the top bar must hold.
constexpr int kLevel = 444;
constexpr int kCoins = 1290000;
// Game time for opening tweens, delayed buttons and the splash to finish.
constexpr float kSettle = 1.5f;
constexpr float kShowUp = 6.f;

struct WindowSize
{
    int width;
    int height;
};

class LayoutScene;

// A screen and how the game brings it on show; `marker` is a control that is on it once it is up.
struct ScreenCase
{
    const char* name;
    const char* marker;
    std::function<void(LayoutScene&)> open;
};

std::string Describe(const ShownControl& control)
{
    std::ostringstream out;
    out << control.path << " [" << control.min.x << "," << control.min.y << " - " << control.max.x << ","
        << control.max.y << "]";
    return out.str();
}

bool IsInsideScreen(const ShownControl& control, const WindowSize& size)
{
    return control.min.x >= -kEdgeSlack && control.min.y >= -kEdgeSlack &&
           control.max.x <= static_cast<float>(size.width) + kEdgeSlack &&
           control.max.y <= static_cast<float>(size.height) + kEdgeSlack;
}

bool Overlap(const ShownControl& a, const ShownControl& b)
{
    const glm::vec2 shared = ShownControls::SharedSize(a, b) / std::max(a.scaleFactor, b.scaleFactor);
    return shared.x > kTouching && shared.y > kTouching;
}

std::vector<const ShownControl*> OfKind(const std::vector<ShownControl>& shown, ShownControl::Kind kind)
{
    std::vector<const ShownControl*> matching;
    for (const ShownControl& control : shown)
        if (control.kind == kind)
            matching.push_back(&control);
    return matching;
}

class LayoutScene : public GameSceneFixture,
                    public testing::WithParamInterface<std::tuple<WindowSize, ScreenCase>>
{
public:
    // Opens the welcome screen's settings.
    void OpenSettings() { ASSERT_TRUE(Tap("SettingsButton")); }
    // Starts the level from the welcome screen.
    void Play() { StartLevel(); }
    // Starts the level, kicks the ball on and wins at once, as reaching the finish does.
    void Win()
    {
        StartLevel();
        KickTurnedBy(0.f);
        Game()->LevelCompleted();
    }
    // Starts the level, kicks the ball on and loses with a continue left.
    void LoseWithRevive()
    {
        StartLevel();
        KickTurnedBy(0.f);
        Game()->SimulateLevelFailedWithRevive();
    }
    // Starts the level and kicks the ball off the street.
    void LoseForGood()
    {
        StartLevel();
        KickTurnedBy(35.f);
    }

protected:
    static void SetUpTestSuite() { s_Font = rk::Font::Load(); }
    static void TearDownTestSuite()
    {
        s_Laid.clear();
        s_Font.reset();
    }

    // The cases of one screen and size only read its layout, so the scene is played once per instance.
    void SetUp() override
    {
        ASSERT_TRUE(s_Font) << "the UI font is missing";
        auto laid = s_Laid.find(Where());
        if (laid == s_Laid.end())
        {
            ASSERT_NO_FATAL_FAILURE(Settle());
            laid = s_Laid.emplace(Where(), Detached(ShownControls::Gather(*s_Font))).first;
        }
        m_Shown = laid->second;
    }

    // Plays the scene until the screen is up and its tweens and delays are over.
    void Settle()
    {
        const WindowSize size = Size();
        world.screen().width = size.width;
        world.screen().height = size.height;
        rk::PlayerPrefs::SetInt("CoinsAmount", kCoins);
        LoadAtLevel(kLevel);
        ASSERT_TRUE(RunUntil([] { return !ScreenControls::Visible("SplashBackground"); }, kShowUp))
            << "the splash never goes away";
        Screen().open(*this);
        // A screen may show a control for its first frames and hide it until a delay passed.
        RunUntil([] { return false; }, kSettle);
        ASSERT_TRUE(RunUntil([this] { return ScreenControls::Visible(Screen().marker) != nullptr; }, kShowUp))
            << Screen().marker << " never shows";
        RunUntil([] { return false; }, kSettle);
    }

    // The layout without its pointers into the world, which goes at the end of the case.
    static std::vector<ShownControl> Detached(std::vector<ShownControl> shown)
    {
        for (ShownControl& control : shown)
        {
            control.graphic = nullptr;
            control.canvas = nullptr;
        }
        return shown;
    }

    WindowSize Size() const { return std::get<0>(GetParam()); }
    const ScreenCase& Screen() const { return std::get<1>(GetParam()); }
    std::string Where() const
    {
        return std::string(Screen().name) + " at " + std::to_string(Size().width) + "x" +
               std::to_string(Size().height);
    }

    // Fails for every pair of `controls` that overlap.
    void ExpectApart(const std::vector<const ShownControl*>& controls, const char* what) const
    {
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                EXPECT_FALSE(Overlap(*controls[i], *controls[j]))
                    << what << " overlap on " << Where() << ": " << Describe(*controls[i]) << " and "
                    << Describe(*controls[j]);
    }

    static inline std::shared_ptr<rk::Font> s_Font;
    // Each played screen's layout, by Where().
    static inline std::map<std::string, std::vector<ShownControl>> s_Laid;
    std::vector<ShownControl> m_Shown;
};

TEST_P(LayoutScene, EverythingSeenOrTappedLiesOnTheScreen)
{
    for (const ShownControl& control : m_Shown)
    {
        const bool checked = control.kind != ShownControl::Kind::Image || control.takesTaps;
        if (!checked)
            continue;
        EXPECT_TRUE(IsInsideScreen(control, Size()))
            << Describe(control) << " leaves the screen on " << Where();
    }
}

TEST_P(LayoutScene, NoTwoTextsOverlap)
{
    ExpectApart(OfKind(m_Shown, ShownControl::Kind::Text), "texts");
}

TEST_P(LayoutScene, NoTwoButtonsOverlap)
{
    ExpectApart(OfKind(m_Shown, ShownControl::Kind::Button), "buttons");
}

// One canvas over another (the HUD over a menu) may dim it with a full-screen backdrop, never hide parts.
TEST_P(LayoutScene, NoOtherCanvasDrawsOverATextOrButton)
{
    const glm::vec2 screen(static_cast<float>(Size().width), static_cast<float>(Size().height));
    for (std::size_t below = 0; below < m_Shown.size(); ++below)
    {
        const ShownControl& control = m_Shown[below];
        if (control.kind == ShownControl::Kind::Image)
            continue;
        for (std::size_t above = below + 1; above < m_Shown.size(); ++above)
        {
            const ShownControl& cover = m_Shown[above];
            const bool backdrop = glm::all(glm::lessThanEqual(cover.min, glm::vec2(kEdgeSlack))) &&
                                  glm::all(glm::greaterThanEqual(cover.max, screen - kEdgeSlack));
            if (cover.canvasOrder == control.canvasOrder || backdrop)
                continue;
            EXPECT_FALSE(Overlap(control, cover))
                << Describe(cover) << " draws over " << Describe(control) << " on " << Where();
        }
    }
}

TEST_P(LayoutScene, EveryButtonIsAFingerWideTapTarget)
{
    for (const ShownControl* button : OfKind(m_Shown, ShownControl::Kind::Button))
    {
        const glm::vec2 size = button->CanvasSize();
        EXPECT_GE(std::min(size.x, size.y), kMinTap)
            << Describe(*button) << " is " << size.x << "x" << size.y << " canvas units on " << Where();
    }
}

TEST_P(LayoutScene, TheMarkerControlIsAmongTheShownOnes)
{
    EXPECT_TRUE(ShownControls::BoxOf(m_Shown, Screen().marker).has_value()) << Where();
}

// The HUD's top bar holds the longest level name beside a seven-digit balance, wherever it shows.
TEST_P(LayoutScene, LevelNameAndCoinBalanceStayApart)
{
    const std::optional<ShownControl> level = ShownControls::BoxOf(m_Shown, "Level ID");
    const std::optional<ShownControl> coins = ShownControls::BoxOf(m_Shown, "Top Coins");
    if (std::string(Screen().name) == "Play")
    {
        ASSERT_TRUE(level && coins) << "the top bar is not on screen at " << Where();
    }
    if (level && coins)
    {
        EXPECT_FALSE(Overlap(*level, *coins))
            << Describe(*level) << " and " << Describe(*coins) << " on " << Where();
    }
}

const WindowSize kSizes[] = {{540, 960}, {1080, 1920}, {1280, 720}};

const ScreenCase kScreens[] = {
    {"Welcome", "Tap To Start", [](LayoutScene&) {}},
    {"Settings", "CloseButton", [](LayoutScene& s) { s.OpenSettings(); }},
    {"Play", "Level ID", [](LayoutScene& s) { s.Play(); }},
    {"LevelCompleted", "No Thanks Button", [](LayoutScene& s) { s.Win(); }},
    {"LevelFailedwithRevive", "Revive Button", [](LayoutScene& s) { s.LoseWithRevive(); }},
    {"LevelFailed", "Tap To Restart", [](LayoutScene& s) { s.LoseForGood(); }},
};

std::string CaseName(const testing::TestParamInfo<LayoutScene::ParamType>& info)
{
    const WindowSize size = std::get<0>(info.param);
    return std::string(std::get<1>(info.param).name) + "_" + std::to_string(size.width) + "x" +
           std::to_string(size.height);
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutScene,
                         testing::Combine(testing::ValuesIn(kSizes), testing::ValuesIn(kScreens)), CaseName);

} // namespace
