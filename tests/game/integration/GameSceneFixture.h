#pragma once
// The real game scene, loaded headless, with shortcuts to its managers for gameplay tests.

#include "GameSession.h"

#include <gtest/gtest.h>

class AutoplayBot;
class LevelManager;
class BallManager;
namespace QuorvelSDKSlim
{
class GameManager;
class StorageManager;
} // namespace QuorvelSDKSlim

// Loads assets/scenes/Game.json into a fresh world per test, optionally at a stored level.
class GameSceneFixture : public ::testing::Test, public GameSession
{
protected:
    // Taps "Tap To Start" on the welcome screen and lets the enemies be placed.
    void StartLevel();
    // Waits until the ball flies.
    bool WaitForFlight();
    // Plays with `i_Bot` until `i_Done` holds, for at most `i_Seconds` of game time.
    bool PlayUntil(AutoplayBot& i_Bot, const std::function<bool()>& i_Done, float i_Seconds);

    // The scene's managers.
    QuorvelSDKSlim::GameManager* Game() const;
    QuorvelSDKSlim::StorageManager* Storage() const;
    LevelManager* Levels() const;
    BallManager* Ball() const;
};
