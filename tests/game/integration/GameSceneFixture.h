#pragma once
// The real game scene, loaded headless: null renderer, scripted pointer, in-memory store, fixed frames.

#include "engine/core/World.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class LevelManager;
class BallManager;
namespace QuorvelSDKSlim
{
class GameManager;
class StorageManager;
} // namespace QuorvelSDKSlim
// One run of the game: a fresh headless world with the null renderer, a scripted pointer and a store
// (in memory unless one is given, so a second session on the same file is a restart).
class GameSession
{
public:
    explicit GameSession(std::unique_ptr<rk::KeyValueStore> i_Store = nullptr);

    // Stores `i_Level` as the level reached, then loads the scene and runs its first frame.
    void LoadAtLevel(int i_Level);
    // Loads the scene as stored and runs its first frame.
    void Load();
    // Runs one frame of 1/60 s.
    void Frame();
    // Runs frames until `i_Done` holds or `i_Seconds` of game time passed; whether it held.
    bool RunUntil(const std::function<bool()>& i_Done, float i_Seconds);
    // Taps the centre of the named control once it is on screen; false when it never shows in `i_Seconds`.
    bool Tap(const char* i_Control, float i_Seconds = 6.f);

    rk::World world{1};
    rk::ScriptedPointer* pointer = nullptr;
};

// Loads assets/scenes/Game.json into a fresh world per test, optionally at a stored level.
class GameSceneFixture : public ::testing::Test, public GameSession
{
protected:
    // Taps "Tap To Start" on the welcome screen and lets the enemies be placed.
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
};
