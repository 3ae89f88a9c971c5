#include "RenderedGame.h"

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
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
constexpr float kFrame = 1.f / 60.f;
// Pointer height used for the kick's drag: below the top band that ignores releases.
constexpr float kPointerY = 300.f;
} // namespace

std::unique_ptr<RenderedGame> RenderedGame::Create(rk::Window& window, std::shared_ptr<const rk::Font> font)
{
    std::unique_ptr<RenderedGame> game(new RenderedGame(window.DrawableSize()));
    auto renderer = rk::GlRenderer::Create(font);
    if (!renderer)
        return nullptr;
    game->m_World.AddSystem(std::make_unique<rk::RenderSystem>(game->m_World, std::move(renderer), font));
    auto scripted = std::make_unique<rk::ScriptedPointer>();
    game->m_Pointer = scripted.get();
    game->m_World.AddSystem(std::make_unique<rk::InputSystem>(std::move(scripted)));
    return game;
}

RenderedGame::RenderedGame(glm::ivec2 i_Drawable)
{
    RegisterAllTypes();
    rk::AssetPaths::SetRoot(std::filesystem::path(RK_SOURCE_DIR) / "assets");
    rk::TweenManager::Of(m_World);
    m_World.screen().width = i_Drawable.x;
    m_World.screen().height = i_Drawable.y;
}

void RenderedGame::Load(const std::string& i_Scene)
{
    rk::SceneManager::LoadScene(i_Scene);
    Frame();
}

void RenderedGame::Frame()
{
    m_World.RunFrame(kFrame);
}

bool RenderedGame::RunUntil(const std::function<bool()>& i_Done, float i_Seconds)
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

void RenderedGame::Wait(float i_Seconds)
{
    RunUntil([] { return false; }, i_Seconds);
}

bool RenderedGame::Tap(const char* i_Control, float i_Seconds)
{
    if (!RunUntil([&] { return ScreenControls::CentrePixel(i_Control).has_value(); }, i_Seconds))
        return false;
    TapAt(*ScreenControls::CentrePixel(i_Control));
    return true;
}

void RenderedGame::TapAt(glm::vec2 i_Pixel)
{
    m_Pointer->PressAt(i_Pixel).ReleaseAt(i_Pixel);
    RunUntil([this] { return m_Pointer->PendingFrames() == 0; }, 1.f);
    Frame();
}

void RenderedGame::KickTurnedBy(float i_Degrees)
{
    // The kicker circles the ball by (pointer dx) x (fixed step) degrees per physics step.
    const float dx = i_Degrees / m_World.time().fixedDeltaTime;
    const glm::vec2 start{270.f, kPointerY};
    m_Pointer->PressAt(start)
        .Wait(2)
        .MoveTo(start + glm::vec2(dx, 0.f), 30)
        .Wait(3)
        .ReleaseAt(start + glm::vec2(dx, 0.f));
    RunUntil([this] { return m_Pointer->PendingFrames() == 0; }, 5.f);
}

rk::Image RenderedGame::Shot(const std::string& i_Folder, const std::string& i_Name) const
{
    const rk::IRenderer& renderer = m_World.GetSystem<rk::RenderSystem>()->Renderer();
    renderer.SaveScreenshot((std::filesystem::path(i_Folder) / (i_Name + ".png")).string());
    return renderer.ReadPixels().value_or(rk::Image());
}
