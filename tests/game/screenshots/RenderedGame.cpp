/*
 * Plays a game session with drawing switched off, turning it on for the single frame that each
 * picture needs.
 */
#include "RenderedGame.h"

#include "engine/platform/Window.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"

#include <filesystem>

std::unique_ptr<RenderedGame> RenderedGame::Create(rk::Window& window, std::shared_ptr<const rk::Font> font)
{
    GameSessionSetup setup;
    // The font is passed as a copy because the setup takes over the pointer below.
    setup.renderer = rk::GlRenderer::Create(font);
    if (!setup.renderer)
        return nullptr;
    setup.font = std::move(font);
    setup.screen = window.DrawableSize();
    return std::unique_ptr<RenderedGame>(new RenderedGame(std::move(setup)));
}

RenderedGame::RenderedGame(GameSessionSetup i_Setup) : GameSession(std::move(i_Setup))
{
    world.GetSystem<rk::RenderSystem>()->SetDrawing(false);
}

rk::Image RenderedGame::Shot(const std::string& i_Folder, const std::string& i_Name)
{
    rk::RenderSystem& render = *world.GetSystem<rk::RenderSystem>();
    render.SetDrawing(true);
    // Runs one more frame, so taking a picture also moves the session on.
    Frame();
    render.SetDrawing(false);
    render.Renderer().SaveScreenshot((std::filesystem::path(i_Folder) / (i_Name + ".png")).string());
    // A failed read comes back as an empty image.
    return render.Renderer().ReadPixels().value_or(rk::Image());
}
