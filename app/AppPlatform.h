#pragma once
// The machine side of a run: window or headless, renderer, pointer input, audio and screenshots.

#include "app/AppOptions.h"

#include <future>
#include <memory>
#include <optional>
#include <string>

namespace rk
{
class AudioDevice;
class IRenderer;
class SdlPointer;
class ScriptedPointer;
class Window;
class World;
} // namespace rk

// Connects one world to the window (or to the headless stand-ins) for the length of a run.
class AppPlatform
{
public:
    // Opens the window, renderer, input and audio the options ask for; falls back to headless without a
    // display.
    AppPlatform(const AppOptions& options, rk::World& world);
    ~AppPlatform();

    // Handles window events; false once the player closed the window.
    bool PumpEvents();
    // Seconds the next frame advances: real time in a window, a fixed simulated step otherwise.
    float NextFrameTime();
    // After the world ran its frame: takes the requested screenshot, then shows the frame.
    void PresentFrame();
    // Whether the run has done what it was started for (a screenshot was taken).
    bool IsFinished() const { return m_ScreenshotTaken; }
    // Why the screenshot asked for is not on disk (not written, or its time never came), or nothing.
    std::optional<std::string> ScreenshotProblem() const;
    // Whether the run is headless (asked for, or no display was available).
    bool IsHeadless() const { return m_Headless; }
    // The scripted pointer of a headless or autoplay run (the bot drives it), or null.
    rk::ScriptedPointer* ScriptedInput() const { return m_Scripted; }
    // The game's window, or null in a headless run.
    rk::Window* GameWindow() const { return m_Window.get(); }

private:
    void OpenWindow();
    void StartHeadless();
    // Input from a scripted pointer instead of the mouse.
    void InstallScriptedPointer();
    void TakeScreenshotWhenDue();
    void WaitForFrameRate() const;

    const AppOptions& m_Options;
    rk::World& m_World;
    std::shared_ptr<rk::AudioDevice> m_Audio;
    std::unique_ptr<rk::Window> m_Window;
    rk::SdlPointer* m_Pointer = nullptr;
    rk::ScriptedPointer* m_Scripted = nullptr;
    bool m_Headless = true;
    bool m_ScreenshotTaken = false;
    // Whether the screenshot file was written.
    bool m_ScreenshotWritten = false;
    double m_LastFrameSeconds = 0.0;
    // The UI sprites being painted while the driver loads; the first frame draws them.
    std::future<void> m_SpritesPainted;
};
