#pragma once
// One run of the real game for tests: a fresh world with a scripted pointer on the simulated clock, drawn
// by the null renderer unless one is given, on an in-memory store unless one is given.

#include "engine/core/World.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Font.h"
#include "engine/render/IRenderer.h"
#include "engine/store/KeyValueStore.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>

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
    // Seconds of one frame.
    static constexpr float kFrame = 1.f / 60.f;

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
