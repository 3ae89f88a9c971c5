// The HUD's layout on phone and desktop screens at a large level and balance: every part on screen,
// the top bar below the notch margin, every text inside its rectangle, no two parts overlapping.

#include "HudWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfig.h"
#include "game/gameplay/HUDManager.h"
#include "sdk/util/ExtensionMethods.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

// An axis-aligned box in canvas units.
struct Box
{
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};

    // All four comparisons are strict, so boxes that merely share an edge are apart: spans of 0 to
    // 10 and 10 to 20 fail the test 10 < 10.
    bool Overlaps(const Box& o) const
    {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    // Edges may coincide here, so a part that ends exactly on the canvas border still counts as
    // inside.
    bool Contains(const Box& o) const
    {
        return min.x <= o.min.x && min.y <= o.min.y && o.max.x <= max.x && o.max.y <= max.y;
    }
    Box United(const Box& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
    // Scales about the centre, so the position is kept: a span of 100 to 200 grown by 1.08 has its
    // half width go from 50 to 54 and becomes 96 to 204.
    Box Grown(float i_Factor) const
    {
        const glm::vec2 centre = (min + max) * 0.5f;
        const glm::vec2 half = (max - min) * 0.5f * i_Factor;
        return {centre - half, centre + half};
    }
    Box Shifted(float dx) const { return {min + glm::vec2(dx, 0.f), max + glm::vec2(dx, 0.f)}; }
};

// Lets the failure messages below print the two boxes concerned.
std::ostream& operator<<(std::ostream& out, const Box& b)
{
    return out << "(" << b.min.x << ", " << b.min.y << ")-(" << b.max.x << ", " << b.max.y << ")";
}

// One value of the test parameter. The name ends up in the test's own name, so it must be unique
// and hold just letters, digits or underscores.
struct ScreenCase
{
    const char* name;
    int width;
    int height;
};

// Top bar parts stay this far below the top edge (notch) and within this band.
constexpr float kNotch = 40.f;
// Both limits are canvas units measured down from the canvas top, not pixels, so they mean the
// same on each screen size.
constexpr float kTopBand = 260.f;

// Runs every test below once per ScreenCase, on a freshly loaded HUD that also has the game's
// screens in its scene.
class HudLayout : public HudWorld, public ::testing::WithParamInterface<ScreenCase>
{
protected:
    // The screen size and the stored level and coins are set before Load, because Load already
    // runs the first frame and the HUD would otherwise be laid out from other values.
    void SetUp() override
    {
        SetScreen(GetParam().width, GetParam().height);
        rk::PlayerPrefs::SetInt("HighScoreLevel", 444);
        rk::PlayerPrefs::SetInt("CoinsAmount", 1290000);
        // The second argument brings in the screens document, which ScreenControl searches.
        Load(4, true);
        // The combo label as a win with the largest target shows it.
        rk::Text* combo = Find("Combo")->GetComponent<rk::Text>();
        // The scale is forced to 1 as well as the text, because InkOf multiplies by the world
        // scale and any other scale would change the measured size.
        combo->SetText("X5");
        combo->transform()->SetLocalScale(glm::vec3(1.f));
        canvas = Rect("Level ID")->RootCanvas();
        // The hint's words at rest.
        Wait(0.4f);
    }

    // The box starts inside out, so the first corner replaces both ends and later ones only widen
    // it. Taking all corners gives the enclosing upright box even for a rotated rectangle.
    static Box BoxOf(const rk::RectTransform& i_Rect)
    {
        Box box{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const glm::vec2& corner : i_Rect.WorldCorners())
            box = box.United({corner, corner});
        return box;
    }
    Box BoxOf(const std::string& i_Name) const { return BoxOf(*Rect(i_Name)); }

    // The glyphs of a centred single-line text, outline included.
    Box InkOf(const std::string& i_Name) const
    {
        const rk::Text* text = Find(i_Name)->GetComponent<rk::Text>();
        const Box rect = BoxOf(i_Name);
        const glm::vec2 centre = (rect.min + rect.max) * 0.5f;
        // The x scale is used for both axes, so the result holds for evenly scaled texts.
        const float scale = Rect(i_Name)->WorldScale().x;
        // The outline is added on both sides of the width, while the height is the font size
        // alone. A measured width of 100 with an outline of 4 at scale 1 gives 108, so 54 on each
        // side of the centre.
        const glm::vec2 half =
            0.5f * scale *
            glm::vec2(Font()->Measure(text->GetText(), text->fontSize) + 2.f * text->outlineWidth,
                      text->fontSize);
        return {centre - half, centre + half};
    }

    // Loaded on the first call and then shared by all tests of the process. It can be null, which
    // the first test asserts against before measuring.
    static const rk::Font* Font()
    {
        static const std::shared_ptr<rk::Font> font = rk::Font::Load();
        return font.get();
    }

    Box CanvasBox() const { return {glm::vec2(0.f), canvas->Size()}; }

    // The control `i_Name` of the screen `i_Screen` of the game's screens document.
    Box ScreenControl(const std::string& i_Screen, const std::string& i_Name) const
    {
        using QuorvelSDKSlim::ExtensionMethods;
        // The loops do not stop at a match: if several roots were called "Screens", the last one
        // would decide.
        rk::Transform* screen = nullptr;
        for (const auto& scene : rk::World::Current().Scenes())
            for (const auto& root : scene->roots())
                if (root->name == "Screens")
                    screen = ExtensionMethods::FindDeepChild(root->transform(), i_Screen);
        rk::RectTransform* control =
            screen ? ExtensionMethods::FindDeepChild<rk::RectTransform>(screen, i_Name) : nullptr;
        // A missing control fails here, and the empty box returned lets the test go on to the
        // other parts. Being a point at the origin, it overlaps no box that lies on the canvas.
        EXPECT_NE(control, nullptr) << i_Screen << "/" << i_Name;
        return control ? BoxOf(*control) : Box{};
    }

    // The HUD's top bar: level label, coin counter and progress bar.
    std::vector<std::pair<std::string, Box>> TopBar() const
    {
        // The level counts by its glyphs, the coin counter by its whole rectangle. The bar and its
        // two badges are merged into one part, so that they may touch each other without being
        // reported.
        return {{"level", InkOf("Level ID")},
                {"coins", BoxOf("Top Coins")},
                {"progress", BoxOf("Progress").United(BoxOf("Start Level")).United(BoxOf("End Level"))}};
    }

    // The finger's box over its whole swing.
    Box FingerSwing() const
    {
        // The current distance from the parent's origin is taken as the reach to either side. With
        // x at 120 the box is shifted by -240 to sit at -120, and its copy by 240 to sit at 120;
        // with x at -120 the first shift is 0.
        const float x = Rect("Finger")->LocalPosition().x;
        const float swing = std::abs(x);
        const Box left = BoxOf("Finger").Shifted(-swing - x);
        return left.United(left.Shifted(2.f * swing));
    }

    // Compares each HUD part with each screen part, but never two of the same list, so controls of
    // one screen may overlap one another.
    static void ExpectApart(const std::vector<std::pair<std::string, Box>>& i_Hud,
                            const std::vector<std::pair<std::string, Box>>& i_Screen)
    {
        for (const auto& [hudName, hudBox] : i_Hud)
            for (const auto& [screenName, screenBox] : i_Screen)
                EXPECT_FALSE(hudBox.Overlaps(screenBox))
                    << hudName << " " << hudBox << " / " << screenName << " " << screenBox;
    }

    rk::Canvas* canvas = nullptr;
};

TEST_P(HudLayout, EveryTextFitsItsRectangle)
{
    ASSERT_NE(Font(), nullptr);
    for (const char* name : {"Level ID", "Amount", "Combo", "HintText"})
        EXPECT_TRUE(BoxOf(name).Contains(InkOf(name)))
            << name << ": " << InkOf(name) << " in " << BoxOf(name);
    // The badge numbers are children with their own text, so they are compared by width with the
    // badge, leaving 8 units spare in total.
    for (const char* badge : {"Start Level", "End Level"})
    {
        rk::Transform* number = Find(badge)->transform()->Find("Number");
        ASSERT_NE(number, nullptr);
        const rk::Text* text = number->gameObject()->GetComponent<rk::Text>();
        const float width = Font()->Measure(text->GetText(), text->fontSize) + 2.f * text->outlineWidth;
        // The number stays inside the round badge's inner square.
        EXPECT_LE(width, BoxOf(badge).max.x - BoxOf(badge).min.x - 8.f) << badge << " " << text->GetText();
    }
}

TEST_P(HudLayout, PartsStayOnScreenAndApart)
{
    std::vector<std::pair<std::string, Box>> parts = TopBar();
    parts.push_back({"combo", InkOf("Combo")});
    parts.push_back({"hint text", BoxOf("HintTextHolder")});
    parts.push_back({"finger swing", FingerSwing()});
    // Starting j after i checks each pair once and never a part against itself.
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        EXPECT_TRUE(CanvasBox().Contains(parts[i].second)) << parts[i].first << " " << parts[i].second;
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i].second.Overlaps(parts[j].second))
                << parts[i].first << " " << parts[i].second << " / " << parts[j].first << " "
                << parts[j].second;
    }
    // y grows upwards, so the limits are subtracted from the height. On a canvas 1920 units high
    // the top bar must lie between y 1660 and y 1880.
    const float top = canvas->Size().y;
    for (const auto& [name, box] : TopBar())
    {
        EXPECT_LE(box.max.y, top - kNotch) << name;
        EXPECT_GE(box.min.y, top - kTopBand) << name;
    }
}

// The combo is left out, since this screen is paired with the hint and the finger.
TEST_P(HudLayout, TheWelcomeScreenShownWithTheHintLeavesItAndTheTopBarClear)
{
    std::vector<std::pair<std::string, Box>> hud = TopBar();
    hud.push_back({"hint text", BoxOf("HintTextHolder")});
    hud.push_back({"finger swing", FingerSwing()});
    // The start button pulses up to 8% larger.
    ExpectApart(hud, {{"logo", ScreenControl("Screen_Welcome", "Logo")},
                      {"start", ScreenControl("Screen_Welcome", "Tap To Start").Grown(1.08f)},
                      {"settings", ScreenControl("Screen_Welcome", "SettingsButton")},
                      {"vibration", ScreenControl("Screen_Welcome", "VibrationButton")}});
}

// Here the combo is added and the hint and finger are left out. The screen's controls are measured
// where the document places them; the test does not open the screen.
TEST_P(HudLayout, TheResultScreenShownWithTheComboLeavesItAndTheTopBarClear)
{
    std::vector<std::pair<std::string, Box>> hud = TopBar();
    hud.push_back({"combo", InkOf("Combo")});
    ExpectApart(hud, {{"title", ScreenControl("Screen_LevelCompleted", "Title")},
                      {"star", ScreenControl("Screen_LevelCompleted", "Star0")},
                      {"star", ScreenControl("Screen_LevelCompleted", "Star1")},
                      {"star", ScreenControl("Screen_LevelCompleted", "Star2")},
                      {"reward", ScreenControl("Screen_LevelCompleted", "Coin Group")},
                      {"claim", ScreenControl("Screen_LevelCompleted", "Claim RV Button")},
                      {"decline", ScreenControl("Screen_LevelCompleted", "No Thanks Button")}});
}

// The hint is drawn under the screens: a screen opened over it must not hide its words behind a part.
TEST_P(HudLayout, TheHintsWordsShowBesideTheSettingsPanelAndTheReviveScreensParts)
{
    // Only the words are compared, so these screens may cover the finger and the top bar.
    const std::vector<std::pair<std::string, Box>> words = {{"hint text", BoxOf("HintTextHolder")}};
    ExpectApart(words,
                {{"settings panel", ScreenControl("Screen_Settings", "Panel")},
                 {"revive title", ScreenControl("Screen_LevelFailedwithRevive", "Title")},
                 {"revive ring", ScreenControl("Screen_LevelFailedwithRevive", "RV Circle")},
                 {"revive words", ScreenControl("Screen_LevelFailedwithRevive", "Hint")},
                 {"revive decline", ScreenControl("Screen_LevelFailedwithRevive", "No Thanks Button")}});
}

// Five tests on four screens make twenty runs. The two 9:16 phones differ in pixels only, while
// the 9:20 phone and the 16:9 desktop change the canvas shape.
INSTANTIATE_TEST_SUITE_P(Screens, HudLayout,
                         ::testing::Values(ScreenCase{"Phone540x960", 540, 960},
                                           ScreenCase{"Phone1080x1920", 1080, 1920},
                                           ScreenCase{"TallPhone1080x2400", 1080, 2400},
                                           ScreenCase{"Desktop1280x720", 1280, 720}),
                         [](const auto& i_Info) { return std::string(i_Info.param.name); });

} // namespace
