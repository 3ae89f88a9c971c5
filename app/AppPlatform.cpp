#include "app/AppPlatform.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/input/SdlPointer.h"
#include "engine/log/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Font.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/SpriteAtlasFile.h"
#include "engine/ui/UiSprites.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include "engine/scene/SceneManager.h"
#endif

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace
{
constexpr float kSimulatedFrame = 1.f / 60.f;

double NowSeconds()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Where the game keeps what it can make again, such as the baked font; empty when there is no home.
std::filesystem::path CacheFolder()
{
#ifdef __EMSCRIPTEN__
    // The page's cache folder is baked by the build and packed with the module (web/CMakeLists.txt).
    return "/cache";
#else
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "relaykick";
    const char* home = std::getenv("HOME");
    return home && *home ? std::filesystem::path(home) / ".cache" / "relaykick" : std::filesystem::path();
#endif
}
} // namespace

AppPlatform::AppPlatform(const AppOptions& options, rk::World& world) : m_Options(options), m_World(world)
{
    if (!options.headless && rk::Window::IsDisplayAvailable())
        OpenWindow();
    if (!m_Window)
        StartHeadless();
}

AppPlatform::~AppPlatform() = default;

void AppPlatform::OpenWindow()
{
    rk::UiSprites::KeepPaintedIn(CacheFolder(), rk::SpriteAtlasFile::ProgramKey());
#ifndef __EMSCRIPTEN__
    // Opening the window waits mostly on loading the OpenGL driver: the sprites are read (or painted, once
    // per build) meanwhile. The web build has no threads; its first frame paints them.
    m_SpritesPainted = std::async(std::launch::async, [] { rk::UiSprites::Instance().Atlas(); });
#endif
    m_Window = rk::Window::Create({.title = "Relay Kick"});
    // The atlas is baked once per machine: later starts read it back.
    const std::shared_ptr<const rk::Font> font = rk::Font::Load(rk::Font::kDefaultPath, 48.0f, CacheFolder());
    auto renderer = m_Window ? rk::GlRenderer::Create(font) : nullptr;
    if (!renderer)
    {
        RK_LOG_WARN("no OpenGL 3.3 window could be opened; running headless");
        m_Window.reset();
        return;
    }
    m_Headless = false;
#ifdef __EMSCRIPTEN__
    // A page's audio stays asleep until the first tap anyway, and the loading scene plays nothing: the
    // output opens in a frame the loading scene holds the game scene back (or with the first sound).
    rk::SceneManager::Of(m_World).RunWhileHeld([this] { m_Audio = rk::AudioDevice::Acquire(); });
#else
    m_Audio = rk::AudioDevice::Acquire();
#endif
    const glm::ivec2 pixels = m_Window->DrawableSize();
    m_World.screen() = {pixels.x, pixels.y, m_Window->DisplayDpi()};
    m_World.AddSystem(std::make_unique<rk::RenderSystem>(m_World, std::move(renderer), font));
    if (m_Options.autoplay)
    {
        // The bot's finger replaces the mouse; the window still shows the game.
        InstallScriptedPointer();
    }
    else
    {
        auto pointer = std::make_unique<rk::SdlPointer>(m_Window->Size());
        pointer->SetWindowSize(m_Window->Size(), pixels);
        m_Pointer = pointer.get();
        m_World.AddSystem(std::make_unique<rk::InputSystem>(std::move(pointer)));
    }
    m_Window->SetPauseCallback(
        [this](bool paused)
        {
            if (paused && m_Pointer)
                m_Pointer->CancelPress();
            m_World.NotifyApplicationPause(paused);
        });
    m_LastFrameSeconds = NowSeconds();
}

void AppPlatform::StartHeadless()
{
    m_Headless = true;
    m_Audio = rk::AudioDevice::Acquire({.driver = "dummy"});
    m_World.AddSystem(
        std::make_unique<rk::RenderSystem>(m_World, std::make_unique<rk::NullRenderer>(), nullptr));
    InstallScriptedPointer();
}

void AppPlatform::InstallScriptedPointer()
{
    auto scripted = std::make_unique<rk::ScriptedPointer>();
    m_Scripted = scripted.get();
    m_World.AddSystem(std::make_unique<rk::InputSystem>(std::move(scripted)));
}

bool AppPlatform::PumpEvents()
{
    if (!m_Window)
        return true;
    m_Window->PumpEvents(
        [this](const SDL_Event& event)
        {
            if (m_Pointer)
                m_Pointer->HandleEvent(event);
        });
    const glm::ivec2 pixels = m_Window->DrawableSize();
    m_World.screen().width = pixels.x;
    m_World.screen().height = pixels.y;
    if (m_Pointer)
        m_Pointer->SetWindowSize(m_Window->Size(), pixels);
    return !m_Window->IsQuitRequested();
}

float AppPlatform::NextFrameTime()
{
    // A screenshot run steps a fixed time, so the picture shows the same moment on every machine.
    if (!m_Window || !m_Options.screenshot.empty())
        return kSimulatedFrame;
    WaitForFrameRate();
    const double now = NowSeconds();
    const double elapsed = now - m_LastFrameSeconds;
    m_LastFrameSeconds = now;
    return static_cast<float>(std::min(elapsed, 0.25));
}

void AppPlatform::WaitForFrameRate() const
{
    const int target = m_World.time().targetFrameRate;
    if (target <= 0)
        return;
    const double remaining = 1.0 / target - (NowSeconds() - m_LastFrameSeconds);
    if (remaining > 0.0)
        SDL_Delay(static_cast<Uint32>(remaining * 1000.0));
}

void AppPlatform::PresentFrame()
{
    TakeScreenshotWhenDue();
    if (m_Window)
        m_Window->SwapBuffers();
}

void AppPlatform::TakeScreenshotWhenDue()
{
    if (m_Options.screenshot.empty() || m_ScreenshotTaken ||
        m_World.time().time + 1e-6 < m_Options.screenshotAt)
        return;
    m_ScreenshotTaken = true;
    rk::RenderSystem* render = m_World.GetSystem<rk::RenderSystem>();
    m_ScreenshotWritten = render && render->Renderer().SaveScreenshot(m_Options.screenshot);
    if (m_ScreenshotWritten)
        std::cout << "relaykick: screenshot written to " << m_Options.screenshot << '\n';
}

std::optional<std::string> AppPlatform::ScreenshotProblem() const
{
    if (m_Options.screenshot.empty() || m_ScreenshotWritten)
        return std::nullopt;
    if (m_ScreenshotTaken)
        return "could not write the screenshot " + m_Options.screenshot;
    std::ostringstream text;
    text << "the run ended at " << m_World.time().time << " s of game time, before the screenshot at "
         << m_Options.screenshotAt << " s; nothing was written to " << m_Options.screenshot;
    return text.str();
}
