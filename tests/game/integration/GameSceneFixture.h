#pragma once
// The real game scene, loaded headless: null renderer, scripted pointer, in-memory store, fixed frames.

#include "engine/core/World.h"
#include "engine/input/ScriptedPointer.h"

#include <gtest/gtest.h>

#include <functional>

class LevelManager;
class BallManager;
namespace QuorvelSDKSlim
{
class GameManager;
class StorageManager;
} // namespace QuorvelSDKSlim

// Loads assets/scenes/Game.json into a fresh world per test, optionally at a stored level.
class GameSceneFixture : public ::testing::Test
{
protected:
    GameSceneFixture();

    // Stores `i_Level` as the level reached, then loads the scene and runs its first frame.
    void LoadAtLevel(int i_Level);
    // Runs one frame of 1/60 s.
    void Frame();
    // Runs frames until `i_Done` holds or `i_Seconds` of game time passed; whether it held.
    bool RunUntil(const std::function<bool()>& i_Done, float i_Seconds);
    // Starts the level as the welcome screen's tap would, and lets the enemies be placed.
    void StartLevel();
    // Kicks off with the start player turned by `i_Degrees` about the ball (positive: to the right).
    void KickTurnedBy(float i_Degrees);
    // Waits until the ball flies.
    bool WaitForFlight();

    // The scene's managers.
    QuorvelSDKSlim::GameManager* Game() const;
    QuorvelSDKSlim::StorageManager* Storage() const;
    LevelManager* Levels() const;
    BallManager* Ball() const;

    rk::World world{1};
    rk::ScriptedPointer* pointer = nullptr;
};
