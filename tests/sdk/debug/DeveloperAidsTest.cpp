// The developer aids: created from their templates only in development builds with their flags; the
// game-loop panel's visibility rule, its switch and hide button; the game-loop buttons.

#include "DebugWorld.h"

#include "game/config/GameConfig.h"
#include "sdk/debug/FPSManager.h"
#include "sdk/debug/GameLoopDebugButton.h"
#include "sdk/debug/GameLoopDebugButtonManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using QuorvelSDKSlim::Debugging::FPSManager;
using QuorvelSDKSlim::Debugging::GameLoopDebugButton;
using QuorvelSDKSlim::Debugging::GameLoopDebugButtonManager;
using QuorvelSDKSlim::GameManagerV1::eGameState;

// A build and which aids it gets.
struct CreationCase
{
    // Becomes the last part of the test's name, so it must be unique and use only letters, digits
    // or underscores.
    const char* name;
    DebugBuild build;
    bool counter;
    bool panel;
};

class AidsCreationTest : public ::testing::TestWithParam<CreationCase>
{
};

// Asks whether each aid exists, not whether it is visible. A build that may not have an aid must
// not even create it.
TEST_P(AidsCreationTest, AidsExistOnlyWhenTheBuildAndTheirFlagsAllowThem)
{
    DebugWorld scene;
    scene.Launch(GetParam().build);
    EXPECT_EQ(scene.world.FindObjectOfType<FPSManager>(true) != nullptr, GetParam().counter);
    EXPECT_EQ(scene.world.FindObjectOfType<GameLoopDebugButtonManager>(true) != nullptr, GetParam().panel);
}

// The positional values are development, debugMode, showFPSCounter and showGameLoopButtons. {true,
// true, true, false} is thus a development build with the counter but no panel. With the
// development build or debugMode off, the two later flags have no effect. The shipped cases leave
// the configuration's own flags untouched, and there the build kind alone makes the difference.
INSTANTIATE_TEST_SUITE_P(
    Builds, AidsCreationTest,
    ::testing::Values(CreationCase{"ReleaseWithEveryFlag", {false, true, true, true}, false, false},
                      CreationCase{"DevWithoutDebugMode", {true, false, true, true}, false, false},
                      CreationCase{"DevCounterOnly", {true, true, true, false}, true, false},
                      CreationCase{"DevPanelOnly", {true, true, false, true}, false, true},
                      CreationCase{"DevEverything", {true, true, true, true}, true, true},
                      CreationCase{
                          "ShippedRelease", {.development = false, .shippedFlags = true}, false, false},
                      CreationCase{"ShippedDev", {.development = true, .shippedFlags = true}, true, true}),
    [](const ::testing::TestParamInfo<CreationCase>& info) { return std::string(info.param.name); });

// Gives the panel tests a launched world in which the panel exists, and keeps a pointer to it.
class GameLoopPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The empty braces pick the defaults: a development build with every flag on.
        scene.Launch({});
        panel = scene.world.FindObjectOfType<GameLoopDebugButtonManager>(true);
        // A failed assertion in SetUp skips the test body, so the tests can use the panel without
        // checking it again.
        ASSERT_NE(panel, nullptr);
    }

    DebugWorld scene;
    GameLoopDebugButtonManager* panel = nullptr;
};

// A game state with the flag and the row's switch, and what shows.
struct VisibilityCase
{
    // The first three fields are the inputs and the last two the result. The switch and hide
    // buttons share one result because they appear and vanish together.
    eGameState state;
    bool flag;
    bool rowOpen;
    bool buttonsShown;
    bool rowShown;
};

// The panel shows when its flag is set and the state is Idle or Playing; the row also needs its
// switch open. Playing with the flag on and the switch closed shows the two buttons but no row.
// Paused with both on shows nothing, so an open switch does not override the state.
TEST_F(GameLoopPanelTest, PanelShowsWhileIdleOrPlayingAndTheRowOnlyWhenOpen)
{
    const std::vector<VisibilityCase> cases{
        {eGameState::Idle, true, true, true, true},       {eGameState::Playing, true, true, true, true},
        {eGameState::Playing, true, false, true, false},  {eGameState::Idle, true, false, true, false},
        {eGameState::Paused, true, true, false, false},   {eGameState::GamePreOver, true, true, false, false},
        {eGameState::GameOver, true, true, false, false}, {eGameState::Finished, true, true, false, false},
        {eGameState::Playing, false, true, false, false}, {eGameState::Idle, false, false, false, false},
    };
    for (const VisibilityCase& row : cases)
    {
        // All cases run in one test, so this adds the failing combination to any message.
        SCOPED_TRACE("state " + std::to_string(static_cast<int>(row.state)) + " flag " +
                     std::to_string(row.flag) + " open " + std::to_string(row.rowOpen));
        scene.game->GameState = row.state;
        scene.Config().Debug.SetShowGameLoopButtons(row.flag);
        panel->SetButtonsState(row.rowOpen);
        // Visibility follows the inputs on the next frame, so checking before it would see the
        // previous case's result.
        scene.Frame();
        EXPECT_EQ(scene.Shown("SwitchButtonsState"), row.buttonsShown);
        EXPECT_EQ(scene.Shown("HideButton"), row.buttonsShown);
        EXPECT_EQ(scene.Shown("Buttons"), row.rowShown);
    }
}

// The same button opens and closes the row. Hiding works by clearing the configuration flag, so
// the visibility rule keeps the panel away until something sets the flag again.
TEST_F(GameLoopPanelTest, SwitchOpensAndClosesTheRowAndHideEndsThePanelForTheRun)
{
    scene.Frame();
    EXPECT_FALSE(scene.Shown("Buttons")) << "the row starts closed";
    scene.Tap("SwitchButtonsState");
    EXPECT_TRUE(scene.Shown("Buttons"));
    scene.Tap("SwitchButtonsState");
    EXPECT_FALSE(scene.Shown("Buttons"));

    scene.Tap("HideButton");
    EXPECT_FALSE(scene.Config().Debug.ShowGameLoopButtons());
    EXPECT_FALSE(scene.Shown("SwitchButtonsState"));
    EXPECT_FALSE(scene.Shown("HideButton"));
}

// Listeners are added on enabling and removed on disabling. The final count of 1 matters because a
// listener left behind would make one click switch the row twice, with no visible effect.
TEST_F(GameLoopPanelTest, DisabledPanelLeavesNoListenerOnItsButtons)
{
    ASSERT_TRUE(panel->SwitchButtonsState && panel->HideButton);
    EXPECT_EQ(panel->SwitchButtonsState->onClick.ListenerCount(), 1u);
    panel->SetEnabled(false);
    EXPECT_EQ(panel->SwitchButtonsState->onClick.ListenerCount(), 0u);
    EXPECT_EQ(panel->HideButton->onClick.ListenerCount(), 0u);
    panel->SetEnabled(true);
    EXPECT_EQ(panel->SwitchButtonsState->onClick.ListenerCount(), 1u) << "re-enabling wires them once";
}

// Ties three things together: the position in the row, the numeric value of the action type and
// the object's name. "Failed" is at index 2, so its type must have value 2 and its type name must
// match. Adding or moving an action means changing the type, the template and this list together.
TEST_F(GameLoopPanelTest, OneButtonPerGameLoopActionNamedAfterIt)
{
    const std::vector<std::string> expected{"Complete",  "FailedWithRevive", "Failed",   "PrevLevel",
                                            "NextLevel", "ResetLevel",       "ResetGame"};
    // The row starts closed, so the search has to include inactive objects to find the buttons.
    const auto buttons = panel->ButtonsParent->GetComponentsInChildren<GameLoopDebugButton>(true);
    ASSERT_EQ(buttons.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(buttons[i]->gameObject()->name, expected[i]);
        EXPECT_EQ(static_cast<int>(buttons[i]->m_Type), static_cast<int>(i));
        EXPECT_EQ(GameLoopDebugButton::TypeName(buttons[i]->m_Type), expected[i]);
    }
}

// A game-loop button and the state its press leaves a played level in.
struct PressCase
{
    const char* button;
    // Expected after starting from Playing; none of the cases ends in that state, so a press that
    // did nothing would fail.
    eGameState after;
};

// Reuses the launched panel and adds the case parameter through the interface class, since the
// base fixture has none of its own.
class GameLoopButtonPressTest : public GameLoopPanelTest, public ::testing::WithParamInterface<PressCase>
{
};

// The level has to be running and the row open before the tap. The frame in between makes the
// button active, and the assertions confirm both conditions so that a later failure points to the
// action itself.
TEST_P(GameLoopButtonPressTest, PressDownRunsTheGameLoopAction)
{
    scene.game->StartGame();
    panel->SetButtonsState(true);
    scene.Frame();
    ASSERT_EQ(scene.game->GameState, eGameState::Playing);
    ASSERT_TRUE(scene.Shown(GetParam().button));
    scene.Tap(GetParam().button);
    EXPECT_EQ(scene.game->GameState, GetParam().after);
}

// "FailedWithRevive" stops at GamePreOver, whereas "Failed" goes straight to GameOver. Those two
// differing results show that each button runs its own action.
INSTANTIATE_TEST_SUITE_P(Actions, GameLoopButtonPressTest,
                         ::testing::Values(PressCase{"Complete", eGameState::Finished},
                                           PressCase{"FailedWithRevive", eGameState::GamePreOver},
                                           PressCase{"Failed", eGameState::GameOver}),
                         [](const ::testing::TestParamInfo<PressCase>& info)
                         { return std::string(info.param.button); });

// Disabling the component must detach it from its inner button, which still receives presses.
TEST_F(GameLoopPanelTest, DisabledGameLoopButtonNoLongerActsOnThePress)
{
    scene.game->StartGame();
    panel->SetButtonsState(true);
    scene.Frame();
    auto* button = scene.Object("Failed")->GetComponent<GameLoopDebugButton>();
    button->SetEnabled(false);
    // Calls the handler directly, so neither the pointer position nor the button's visibility can
    // affect the outcome.
    button->m_Button->OnPointerDown({});
    EXPECT_EQ(scene.game->GameState, eGameState::Playing);
    button->SetEnabled(true);
    // The same call now ends the game, which shows that the earlier press was ignored only because
    // the component was disabled.
    button->m_Button->OnPointerDown({});
    EXPECT_EQ(scene.game->GameState, eGameState::GameOver);
}

} // namespace
