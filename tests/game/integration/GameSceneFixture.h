#pragma once
// The real game scene, loaded headless (null renderer unless one is given), scripted pointer, in-memory
// store unless one is given, fixed frames.

#include "engine/core/World.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Font.h"
#include "engine/render/IRenderer.h"
#include "engine/store/KeyValueStore.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class LevelManager;
class BallManager;
namespace QuorvelSDKSlim
{
class GameManager;
class StorageManager;
} // namespace QuorvelSDKSlim
// What a session runs on; every part has a headless default.
struct GameSessionSetup
{
    // The save (in memory when empty, so a second session on the same file is a restart).
    std::unique_ptr<rk::KeyValueStore> store;
    // What frames are drawn through (the null renderer when empty).
    std::unique_ptr<rk::IRenderer> renderer;
    // The renderer's font.
    std::shared_ptr<const rk::Font> font;
    // The screen, in pixels.
    glm::ivec2 screen{540, 960};
};

// One run of the game: a fresh world, a scripted pointer, a store and a renderer.
class GameSession
{
public:
    explicit GameSession(GameSessionSetup i_Setup = {});

    // Stores `i_Level` as the level reached, then loads the scene and runs its first frame.
    void LoadAtLevel(int i_Level);
    // Loads the scene (a path under assets/) and runs its first frame.
    void Load(const std::string& i_Scene = "scenes/Game.json");
    // Runs one frame of 1/60 s.
    void Frame();
    // Runs frames until `i_Done` holds or `i_Seconds` of game time passed; whether it held.
    bool RunUntil(const std::function<bool()>& i_Done, float i_Seconds);
    // Runs frames for `i_Seconds` of game time.
    void Wait(float i_Seconds);
    // Taps the centre of the named control once it is on screen and nothing covers it; false when that
    // never happens in `i_Seconds`.
    bool Tap(const char* i_Control, float i_Seconds = 6.f);
    // Presses and releases the finger at `i_Pixel` and lets the tap be handled.
    void TapAt(glm::vec2 i_Pixel);
    // Kicks off with the start player turned by `i_Degrees` about the ball (positive: to the right).
    void KickTurnedBy(float i_Degrees);

    rk::World world{1};
    rk::ScriptedPointer* pointer = nullptr;
};

// Loads assets/scenes/Game.json into a fresh world per test, optionally at a stored level.
class GameSceneFixture : public ::testing::Test, public GameSession
{
protected:
    // Taps "Tap To Start" on the welcome screen and lets the enemies be placed.
    void StartLevel();
    // Waits until the ball flies.
    bool WaitForFlight();

    // The scene's managers.
    QuorvelSDKSlim::GameManager* Game() const;
    QuorvelSDKSlim::StorageManager* Storage() const;
    LevelManager* Levels() const;
    BallManager* Ball() const;
};
