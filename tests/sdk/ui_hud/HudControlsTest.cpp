// The HUD's controls: found by name at load, the touch surface feeding the input manager, the level
// label and the level numbers at the progress bar's ends.

#include "HudWorld.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "game/gameplay/HUDManager.h"
#include "sdk/core/InputManager.h"
#include "sdk/util/ExtensionMethods.h"

#include <string>
#include <vector>

namespace
{

using QuorvelSDKSlim::ExtensionMethods;

class HudControlsTest : public HudWorld
{
protected:
    std::string TextOf(const std::string& i_Name) const
    {
        return Find(i_Name)->GetComponent<rk::Text>()->GetText();
    }
    // The number on the badge `i_Badge` at one end of the progress bar.
    std::string BadgeNumber(const std::string& i_Badge) const
    {
        // Both badges have a child called Number, so the search starts from the badge and not from
        // the whole scene.
        return ExtensionMethods::FindDeepChild<rk::Text>(Find(i_Badge)->transform(), "Number")->GetText();
    }
};

// The three controls the HUD finds by name, as scene entries.
const char* const kInput = R"({"name": "Input", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                                               {"type": "ExtendedButton"}]})";
// The counter's own children are included, so a load with this entry can fail only over the
// control that was left out.
const char* const kTopCoins =
    R"({"name": "Top Coins", "components": [{"type": "RectTransform"}, {"type": "CoinUpdater"}],
    "children": [{"name": "Amount", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                 {"name": "Coin", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})";
const char* const kLevelId =
    R"({"name": "Level ID", "components": [{"type": "RectTransform"}, {"type": "Text"}]})";

// The control left out of the scene and the entries of the other two, which stay in.
struct MissingControlCase
{
    const char* missing;
    std::vector<const char*> present;
};

class MissingControl : public HudControlsTest, public ::testing::WithParamInterface<MissingControlCase>
{
};

TEST_P(MissingControl, StopsTheLoadNamingTheFileAndTheControl)
{
    // The entries are joined with commas into the JSON list of the HUD's children, with none
    // before the first.
    std::string children;
    for (const char* entry : GetParam().present)
    {
        if (!children.empty())
            children += ',';
        children += entry;
    }
    const std::string text =
        R"({"format": 1, "objects": [{"name": "HUD", "components": [{"type": "HUDManager"}],
                                 "children": [)" +
        children + "]}]}";
    try
    {
        rk::SceneManager::LoadSceneFromText(text, "BrokenHud");
        FAIL() << "the load went through without " << GetParam().missing;
    }
    catch (const rk::SceneError& error)
    {
        // The error names the scene by the name passed to the load call, as the text comes from
        // memory and has no file of its own.
        EXPECT_NE(error.file().find("BrokenHud"), std::string::npos) << error.what();
        std::string expected = "missing control \"";
        expected += GetParam().missing;
        expected += '"';
        // Compared as a whole, for example: missing control "Top Coins".
        EXPECT_EQ(error.message(), expected);
    }
    // A failed load must not leave a half-built HUD in the world.
    EXPECT_EQ(world.FindObjectOfType<QuorvelSDKSlim::UI::HUDManager>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EachControl, MissingControl,
                         ::testing::Values(MissingControlCase{"Input", {kTopCoins, kLevelId}},
                                           MissingControlCase{"Top Coins", {kInput, kLevelId}},
                                           MissingControlCase{"Level ID", {kInput, kTopCoins}}));

// Where a press lands; the display above the surface never takes it.
struct PressCase
{
    const char* over;
};

class PressOnTheSurface : public HudControlsTest, public ::testing::WithParamInterface<PressCase>
{
};

// The press is aimed at the centre of the named element, but the input surface must receive it in
// every case. The drag is checked while the pointer is held and must be back at zero after the
// release.
TEST_P(PressOnTheSurface, StartsAndEndsTheInputManagersGesture)
{
    Load();
    const glm::vec2 press = CentrePixel(*Rect(GetParam().over));
    pointer->PressAt(press);
    // The press reaches the input manager only when a frame is run, as does the release further
    // down.
    Frame();
    ASSERT_TRUE(Input()->IsInputDown());
    pointer->MoveTo(press + glm::vec2(120.f, 0.f), 3);
    Wait(4 * kFrame);
    EXPECT_GT(Input()->Drag().x, 0.f);
    // The pointer moves 120 pixels sideways only, so nothing may leak into the vertical drag.
    EXPECT_FLOAT_EQ(Input()->Drag().y, 0.f);
    pointer->ReleaseAt(press + glm::vec2(120.f, 0.f));
    Frame();
    EXPECT_FALSE(Input()->IsInputDown());
    EXPECT_EQ(Input()->Drag(), glm::vec2(0.f));
}

// Apart from the surface itself, these are display elements that a finger may well land on; one
// that caught the press would leave a dead spot on the screen.
INSTANTIATE_TEST_SUITE_P(Places, PressOnTheSurface,
                         ::testing::Values(PressCase{"Input"}, PressCase{"Top Coins"}, PressCase{"Level ID"},
                                           PressCase{"Progress"}, PressCase{"HintTextHolder"}),
                         [](const auto& i_Info)
                         {
                             std::string name = i_Info.param.over;
                             // Test names may not contain spaces, so "Top Coins" becomes TopCoins.
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(HudControlsTest, ADisabledHudNoLongerFeedsTheInputManager)
{
    Load();
    Hud()->SetEnabled(false);
    const glm::vec2 press = CentrePixel(*Rect("Input"));
    pointer->PressAt(press);
    Frame();
    EXPECT_FALSE(Input()->IsInputDown());
    // The ignored press is released and played out before the HUD is enabled again, so the next
    // press is a new one and not the rest of the old.
    pointer->ReleaseAt(press);
    Frame();
    Hud()->SetEnabled(true);
    pointer->PressAt(press);
    Frame();
    // Enabling again restores the connection without reloading the scene.
    EXPECT_TRUE(Input()->IsInputDown());
}

TEST_F(HudControlsTest, LabelsShowTheStoredLevelAndFollowItAtTheReset)
{
    // Stored before Load, because the labels take their first text from it.
    rk::PlayerPrefs::SetInt("HighScoreLevel", 12);
    Load();
    EXPECT_EQ(TextOf("Level ID"), "Level 12");
    EXPECT_EQ(BadgeNumber("Start Level"), "12");
    // The end badge shows the level after the stored one.
    EXPECT_EQ(BadgeNumber("End Level"), "13");
    // Winning advances the stored level at once; the labels change with the reset that follows.
    Storage()->SetCurrentLevel(13);
    Frame();
    // The frame in between proves that the label is not refreshed by time passing: the stored
    // level is 13 while the text still says 12. The reset then changes the texts within the call.
    EXPECT_EQ(TextOf("Level ID"), "Level 12");
    QuorvelSDKSlim::GameManager::Instance()->ResetGame();
    EXPECT_EQ(TextOf("Level ID"), "Level 13");
    EXPECT_EQ(BadgeNumber("Start Level"), "13");
    EXPECT_EQ(BadgeNumber("End Level"), "14");
}

TEST_F(HudControlsTest, TheCounterFollowsTheStoredBalanceAndPopsOnChanges)
{
    // A large balance shows that the counter prints plain digits, without separators or
    // shortening; the negative one below is shown as it is too.
    rk::PlayerPrefs::SetInt("CoinsAmount", 1290000);
    Load();
    EXPECT_EQ(TextOf("Amount"), "1290000");
    rk::Transform* coin = Find("Coin")->transform();
    EXPECT_EQ(coin->localScale(), glm::vec3(1.f));
    Storage()->SetCoinsAmount(-3);
    EXPECT_EQ(TextOf("Amount"), "-3");
    // No frame has run since the change, so the pop starts within the notification itself. Half a
    // second later the icon must be back at its normal size.
    EXPECT_GT(coin->localScale().x, 1.f);
    Wait(0.5f);
    EXPECT_NEAR(coin->localScale().x, 1.f, 1e-4f);
}

} // namespace
