/*
 * Builds a world and steps it in fixed frames of 1/60 s. The constructor wires prefs, tweens,
 * rendering and input, Load brings in a scene, and waiting, tapping and kicking then advance
 * through RunUntil, which calls Frame. Gestures are queued on the scripted pointer and play out
 * only as frames run.
 */
#include "GameSession.h"

#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "game/autoplay/ScreenControls.h"
#include "game/registration/AllTypes.h"

#include <cmath>
#include <filesystem>

namespace
{
// Pointer height used for drags: below the top band that ignores releases.
constexpr float kPointerY = 300.f;
} // namespace

GameSession::GameSession(GameSessionSetup i_Setup)
{
    RegisterAllTypes();
    rk::AssetPaths::SetRoot(std::filesystem::path(RK_SOURCE_DIR) / "assets");
    world.screen().width = i_Setup.screen.x;
    world.screen().height = i_Setup.screen.y;
    if (i_Setup.store)
        rk::PlayerPrefs::Install(world, std::move(i_Setup.store));
    rk::TweenManager::Of(world);
    if (!i_Setup.renderer)
        i_Setup.renderer = std::make_unique<rk::NullRenderer>();
    world.AddSystem(std::make_unique<rk::RenderSystem>(world, std::move(i_Setup.renderer), i_Setup.font));
    auto scripted = std::make_unique<rk::ScriptedPointer>();
    // Kept before the move, because the input system takes ownership and the tests still need to
    // queue gestures.
    pointer = scripted.get();
    world.AddSystem(std::make_unique<rk::InputSystem>(std::move(scripted)));
}

void GameSession::LoadAtLevel(int i_Level)
{
    // Stored before the load, so the scene's first frame already finds this level.
    rk::PlayerPrefs::SetInt("HighScoreLevel", i_Level);
    Load();
}

void GameSession::Load(const std::string& i_Scene)
{
    rk::SceneManager::LoadScene(i_Scene);
    Frame();
}

void GameSession::Wait(float i_Seconds)
{
    RunUntil([] { return false; }, i_Seconds);
}

void GameSession::Frame()
{
    world.RunFrame(kFrame);
}

bool GameSession::RunUntil(const std::function<bool()>& i_Done, float i_Seconds)
{
    // Rounded rather than truncated, so 0.3 s gives 18 frames even if the float division lands
    // just below.
    const int frames = static_cast<int>(std::lround(i_Seconds / kFrame));
    for (int i = 0; i < frames; ++i)
    {
        if (i_Done())
            return true;
        Frame();
    }
    // A condition met by the last frame still counts; i_Done therefore runs up to frames + 1
    // times.
    return i_Done();
}

bool GameSession::Tap(const char* i_Control, float i_Seconds)
{
    if (!RunUntil([&] { return ScreenControls::CentrePixel(i_Control).has_value(); }, i_Seconds))
        return false;
    TapAt(*ScreenControls::CentrePixel(i_Control));
    return true;
}

void GameSession::TapAt(glm::vec2 i_Pixel)
{
    pointer->PressAt(i_Pixel).ReleaseAt(i_Pixel);
    RunUntil([this] { return pointer->PendingFrames() == 0; }, 1.f);
    Frame();
}

void GameSession::KickTurnedBy(float i_Degrees)
{
    // The kicker circles the ball by (pointer dx) x (fixed step) degrees per physics step.
    const float dx = i_Degrees / world.time().fixedDeltaTime;
    // With a fixed step of 0.02 s, 5 degrees would make dx 250 pixels; negative degrees drag left.
    const glm::vec2 start{270.f, kPointerY};
    pointer->PressAt(start)
        .Wait(2)
        .MoveTo(start + glm::vec2(dx, 0.f), 30)
        .Wait(3)
        .ReleaseAt(start + glm::vec2(dx, 0.f));
    RunUntil([this] { return pointer->PendingFrames() == 0; }, 5.f);
}
