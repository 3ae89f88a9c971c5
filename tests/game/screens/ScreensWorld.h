#pragma once
// The real game scene, loaded headless, for driving the menu screens through taps.

#include "FakeRewardedVideos.h"

#include "engine/core/World.h"
#include "engine/input/ScriptedPointer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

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
class ScreensWorld : public ::testing::Test
{
protected:
    ScreensWorld();

    // Loads the scene and runs its first frame.
    void Load();
    // Loads the scene and plays until the splash has faded off the welcome screen.
    void LoadPastTheSplash();
    // Runs one frame of 1/60 s.
    void Frame();
    // Runs frames for `i_Seconds` of game time.
    void Run(float i_Seconds);
    // Runs frames until `i_Done` holds or `i_Seconds` passed; whether it held.
    bool RunUntil(const std::function<bool()>& i_Done, float i_Seconds);
    // Taps the centre of the named control once it takes taps and nothing covers it (the splash fades out
    // first); false when that never happens in `i_Seconds`.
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

    rk::World world{1};
    rk::ScriptedPointer* pointer = nullptr;
    FakeRewardedVideos videos;
};
