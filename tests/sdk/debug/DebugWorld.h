#pragma once
// A headless world with the managers as the game scene holds them and the shipped configuration, whose
// debug flags a test sets before the game manager wakes and creates the developer aids.

#include "engine/core/World.h"
#include "engine/input/ScriptedPointer.h"
#include "game/core/GameManager.h"
#include "sdk/core/Managers.h"

#include <string>

class GameConfig;

// What the test asks of the build and the debug group.
struct DebugBuild
{
    // `--dev`.
    bool development = true;
    // The debug group's master switch.
    bool debugMode = true;
    // The counter's flag.
    bool showFPSCounter = true;
    // The game-loop panel's flag.
    bool showGameLoopButtons = true;
    // Keep the flags of the shipped configuration instead of the three above.
    bool shippedFlags = false;
};

// Builds the holder and the game manager in its own world; the aids come from the shipped templates.
class DebugWorld
{
public:
    // Registers every type the managers and the templates need.
    DebugWorld();

    // Sets the build and the flags, wakes the managers (which create the aids) and runs the first frame.
    void Launch(const DebugBuild& i_Build);
    // Runs one frame of 1/60 s.
    void Frame() { world.RunFrame(1.f / 60.f); }
    // The first object named `i_Name`, inactive ones included, or null.
    rk::GameObject* Object(const std::string& i_Name);
    // Whether the named object exists and is active in the hierarchy.
    bool Shown(const std::string& i_Name);
    // Taps the middle of the named object's rectangle through the pointer and runs the frame after it.
    void Tap(const std::string& i_Name);
    // The shipped configuration of this world.
    GameConfig& Config();

    // The world (current while this object exists).
    rk::World world{1};
    // The holder.
    QuorvelSDKSlim::Managers* managers = nullptr;
    // The game manager.
    QuorvelSDKSlim::GameManager* game = nullptr;
    // The pointer the UI reads.
    rk::ScriptedPointer* pointer = nullptr;
};
