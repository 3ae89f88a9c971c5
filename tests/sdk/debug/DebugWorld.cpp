/*
 * Builds the managers in a world without a display and drives their UI through a scripted pointer.
 * The constructor registers the types and the input system, Launch sets the flags and wakes the
 * managers, and the remaining helpers look up or tap objects by name. Launch has to come before
 * the helpers, since it creates the objects they search for.
 */
#include "DebugWorld.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/RegisterSceneTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/config/GameConfig.h"
#include "game/core/GameCoreTypes.h"
#include "game/core/StorageManager.h"
#include "sdk/core/SdkCoreTypes.h"
#include "sdk/debug/SdkDebugTypes.h"
#include "sdk/ui/SdkUiTypes.h"

#include <gtest/gtest.h>

#include <memory>

// Type registration comes first so that templates can be built later. The input system takes
// ownership of the scripted pointer; the raw copy is kept for the tests and stays valid as long as
// the world holds that system.
DebugWorld::DebugWorld()
{
    rk::RegisterSceneTypes();
    rk::RegisterUiTypes();
    QuorvelSDKSlim::RegisterSdkCoreTypes();
    QuorvelSDKSlim::RegisterSdkUiTypes();
    QuorvelSDKSlim::RegisterSdkDebugTypes();
    QuorvelSDKSlim::RegisterGameCoreTypes();
    auto scripted = std::make_unique<rk::ScriptedPointer>();
    pointer = scripted.get();
    world.AddSystem(std::make_unique<rk::InputSystem>(std::move(scripted)));
}

GameConfig& DebugWorld::Config()
{
    GameConfig* config = GameConfig::Instance();
    EXPECT_NE(config, nullptr);
    return *config;
}

void DebugWorld::Launch(const DebugBuild& i_Build)
{
    // The build kind and the flags must be in place before the batch ends, because the game
    // manager reads them on waking to decide which aids to create.
    world.application().isDevelopmentBuild = i_Build.development;
    if (!i_Build.shippedFlags)
    {
        DebugVariablesEditor& debug = Config().Debug;
        debug.m_DebugMode = i_Build.debugMode;
        debug.m_ShowFPSCounter = i_Build.showFPSCounter;
        debug.m_ShowGameLoopButtons = i_Build.showGameLoopButtons;
    }

    world.BeginLoadBatch();
    rk::GameObject* holder = world.CreateGameObject("Managers");
    managers = holder->AddComponent<QuorvelSDKSlim::Managers>();
    game = world.CreateGameObject("GameManager", holder)->AddComponent<QuorvelSDKSlim::GameManager>();
    // Wired while the batch is open, so the holder already has its references when it wakes.
    managers->GameManager = game;
    managers->Storage =
        world.CreateGameObject("Storage", holder)->AddComponent<QuorvelSDKSlim::StorageManager>();
    world.EndLoadBatch();
    Frame();
}

// Visits the whole world and keeps the first match; later objects with the same name are ignored.
rk::GameObject* DebugWorld::Object(const std::string& i_Name)
{
    rk::GameObject* found = nullptr;
    world.VisitAll(
        [&](rk::GameObject& object)
        {
            if (!found && object.name == i_Name)
                found = &object;
        });
    return found;
}

bool DebugWorld::Shown(const std::string& i_Name)
{
    const rk::GameObject* object = Object(i_Name);
    return object && object->activeInHierarchy();
}

void DebugWorld::Tap(const std::string& i_Name)
{
    rk::GameObject* object = Object(i_Name);
    ASSERT_NE(object, nullptr) << i_Name;
    const auto* rect = object->GetComponent<rk::RectTransform>();
    const auto corners = rect->WorldCorners();
    // Corners 0 and 2 lie opposite each other, so their average is the centre: (0, 0) and (100,
    // 40) give (50, 20). The canvas then converts that point to the screen position the pointer
    // needs.
    const glm::vec2 middle = rect->RootCanvas()->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
    pointer->PressAt(middle).ReleaseAt(middle);
    // The press, the release with its click, then the frame whose updates see the click.
    Frame();
    Frame();
    Frame();
}
