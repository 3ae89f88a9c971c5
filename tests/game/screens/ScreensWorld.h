#pragma once
// The real game scene, loaded headless, for driving the menu screens through taps.

#include "FakeRewardedVideos.h"
#include "tests/game/integration/GameSession.h"

#include <gtest/gtest.h>

class GameConfig;
namespace rk
{
class GameObject;
}
namespace QuorvelSDKSlim
{
class GameManager;
class StorageManager;
namespace MenuManagerV1
{
class MenuManager;
}
} // namespace QuorvelSDKSlim

// Loads assets/scenes/Game.json into a fresh world per test, with a rewarded-video provider plugged in.
class ScreensWorld : public ::testing::Test, public GameSession
{
protected:
    // Loads the scene and plays until the splash has faded off the welcome screen.
    void LoadPastTheSplash();
    // Unlike the session's tap, waits also until the control takes taps (an interactable button);
    // false when that never happens in `i_Seconds`.
    bool Tap(const char* i_Control, float i_Seconds = 3.f);
    // Taps the control at once, wherever it is and whatever its state.
    void TapNow(const char* i_Control);
    // Whether the topmost UI object under the named control's centre is the control or part of it.
    static bool IsUncovered(const char* i_Control);
    // Whether the named control is active in the scene.
    static bool IsOpen(const char* i_Control);
    // The first object with the name in any loaded scene, active or not, or null.
    static rk::GameObject* Find(const char* i_Name);

    QuorvelSDKSlim::GameManager* Game() const;
    QuorvelSDKSlim::StorageManager* Storage() const;
    QuorvelSDKSlim::MenuManagerV1::MenuManager* Menus() const;
    GameConfig* Config() const;

    FakeRewardedVideos videos;
};
