#include "GameSceneFixture.h"

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "game/autoplay/ScreenControls.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/registration/AllTypes.h"

#include <cmath>
#include <filesystem>

namespace
{
constexpr float kFrame = 1.f / 60.f;
// Pointer height used for drags: below the top band that ignores releases.
constexpr float kPointerY = 300.f;
} // namespace

GameSession::GameSession(std::unique_ptr<rk::KeyValueStore> i_Store)
{
    RegisterAllTypes();
    rk::AssetPaths::SetRoot(std::filesystem::path(RK_SOURCE_DIR) / "assets");
    if (i_Store)
        rk::PlayerPrefs::Install(world, std::move(i_Store));
    rk::TweenManager::Of(world);
    world.AddSystem(std::make_unique<rk::RenderSystem>(world, std::make_unique<rk::NullRenderer>(), nullptr));
    auto scripted = std::make_unique<rk::ScriptedPointer>();
    pointer = scripted.get();
    world.AddSystem(std::make_unique<rk::InputSystem>(std::move(scripted)));
}

void GameSession::LoadAtLevel(int i_Level)
{
    rk::PlayerPrefs::SetInt("HighScoreLevel", i_Level);
    Load();
}

void GameSession::Load()
{
    rk::SceneManager::LoadScene("scenes/Game.json");
    Frame();
}

void GameSession::Frame()
{
    world.RunFrame(kFrame);
}

bool GameSession::RunUntil(const std::function<bool()>& i_Done, float i_Seconds)
{
    const int frames = static_cast<int>(std::ceil(i_Seconds / kFrame));
    for (int i = 0; i < frames; ++i)
    {
        if (i_Done())
            return true;
        Frame();
    }
    return i_Done();
}

void GameSceneFixture::StartLevel()
{
    ASSERT_TRUE(Tap("Tap To Start"));
    RunUntil([] { return false; }, 0.3f);
}

bool GameSession::Tap(const char* i_Control, float i_Seconds)
{
    if (!RunUntil([&] { return ScreenControls::CentrePixel(i_Control).has_value(); }, i_Seconds))
        return false;
    const glm::vec2 centre = *ScreenControls::CentrePixel(i_Control);
    pointer->PressAt(centre).ReleaseAt(centre);
    RunUntil([this] { return pointer->PendingFrames() == 0; }, 1.f);
    Frame();
    return true;
}

void GameSceneFixture::KickTurnedBy(float i_Degrees)
{
    // The kicker circles the ball by (pointer dx) x (fixed step) degrees per physics step.
    const float dx = i_Degrees / world.time().fixedDeltaTime;
    const glm::vec2 start{270.f, kPointerY};
    pointer->PressAt(start)
        .Wait(2)
        .MoveTo(start + glm::vec2(dx, 0.f), 30)
        .Wait(3)
        .ReleaseAt(start + glm::vec2(dx, 0.f));
    RunUntil([this] { return pointer->PendingFrames() == 0; }, 5.f);
}

bool GameSceneFixture::WaitForFlight()
{
    return RunUntil([this] { return Ball()->IsThrowed; }, 2.f);
}

QuorvelSDKSlim::GameManager* GameSceneFixture::Game() const
{
    return QuorvelSDKSlim::GameManager::Instance();
}

QuorvelSDKSlim::StorageManager* GameSceneFixture::Storage() const
{
    return QuorvelSDKSlim::StorageManager::Instance();
}

LevelManager* GameSceneFixture::Levels() const
{
    return LevelManager::Instance();
}

BallManager* GameSceneFixture::Ball() const
{
    return BallManager::Instance();
}
