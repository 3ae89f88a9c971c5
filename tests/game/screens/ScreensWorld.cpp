#include "ScreensWorld.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "game/autoplay/ScreenControls.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "game/registration/AllTypes.h"
#include "sdk/ui/MenuManager.h"

#include <cmath>
#include <filesystem>

namespace
{
constexpr float kFrame = 1.f / 60.f;
}

ScreensWorld::ScreensWorld()
{
    RegisterAllTypes();
    rk::AssetPaths::SetRoot(std::filesystem::path(RK_SOURCE_DIR) / "assets");
    rk::TweenManager::Of(world);
    world.AddSystem(std::make_unique<rk::RenderSystem>(world, std::make_unique<rk::NullRenderer>(), nullptr));
    auto scripted = std::make_unique<rk::ScriptedPointer>();
    pointer = scripted.get();
    world.AddSystem(std::make_unique<rk::InputSystem>(std::move(scripted)));
}

void ScreensWorld::Load()
{
    rk::SceneManager::LoadScene("scenes/Game.json");
    Frame();
}

void ScreensWorld::LoadPastTheSplash()
{
    Load();
    ASSERT_TRUE(RunUntil([] { return IsUncovered("Tap To Start"); }, 6.f)) << "the splash never cleared";
}

void ScreensWorld::Frame()
{
    world.RunFrame(kFrame);
}

void ScreensWorld::Run(float i_Seconds)
{
    RunUntil([] { return false; }, i_Seconds);
}

bool ScreensWorld::RunUntil(const std::function<bool()>& i_Done, float i_Seconds)
{
    const int frames = static_cast<int>(std::lround(i_Seconds / kFrame));
    for (int i = 0; i < frames; ++i)
    {
        if (i_Done())
            return true;
        Frame();
    }
    return i_Done();
}

bool ScreensWorld::Tap(const char* i_Control, float i_Seconds)
{
    if (!RunUntil([&] { return ScreenControls::IsTappable(i_Control) && IsUncovered(i_Control); }, i_Seconds))
        return false;
    TapNow(i_Control);
    return true;
}

void ScreensWorld::TapNow(const char* i_Control)
{
    const std::optional<glm::vec2> centre = ScreenControls::CentrePixel(i_Control);
    ASSERT_TRUE(centre.has_value()) << i_Control << " is not on screen";
    pointer->PressAt(*centre).ReleaseAt(*centre);
    Frame();
    Frame();
}

bool ScreensWorld::IsUncovered(const char* i_Control)
{
    const std::optional<glm::vec2> centre = ScreenControls::CentrePixel(i_Control);
    const rk::UiSystem* ui = rk::UiSystem::Current();
    if (!centre || !ui)
        return false;
    for (const rk::GameObject* hit = ui->Raycast(*centre); hit; hit = hit->parent())
        if (hit->name == i_Control)
            return true;
    return false;
}

bool ScreensWorld::IsOpen(const char* i_Control)
{
    return ScreenControls::IsOpen(i_Control);
}

rk::GameObject* ScreensWorld::Find(const char* i_Name)
{
    rk::GameObject* found = nullptr;
    for (const auto& scene : rk::World::Current().Scenes())
        for (const auto& root : scene->roots())
            root->VisitHierarchy(
                [&](rk::GameObject& i_Object)
                {
                    if (!found && i_Object.name == i_Name)
                        found = &i_Object;
                });
    return found;
}

QuorvelSDKSlim::GameManager* ScreensWorld::Game() const
{
    return QuorvelSDKSlim::GameManager::Instance();
}

QuorvelSDKSlim::StorageManager* ScreensWorld::Storage() const
{
    return QuorvelSDKSlim::StorageManager::Instance();
}

QuorvelSDKSlim::MenuManagerV1::MenuManager* ScreensWorld::Menus() const
{
    return QuorvelSDKSlim::MenuManagerV1::MenuManager::Instance();
}

GameConfig* ScreensWorld::Config() const
{
    return GameConfig::Instance();
}
