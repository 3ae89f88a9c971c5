#pragma once
// The game's one window: an SDL2 window with an OpenGL 3.3 core context, portrait by default.

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace rk
{

// Owns the SDL window and its OpenGL context; turns window events into a pause signal.
class Window
{
public:
    // How the window is opened.
    struct Settings
    {
        // Title bar text; the application names itself.
        std::string title;
        // Client size in screen coordinates (portrait by default).
        glm::ivec2 size{540, 960};
        // Whether the user may resize the window.
        bool resizable = true;
        // Whether to open in desktop full screen.
        bool fullscreen = false;
        // Whether buffer swaps wait for the display refresh.
        bool vsync = true;
    };

    // Receives true when the application loses focus or is minimised, false when it comes back.
    using PauseCallback = std::function<void(bool paused)>;
    // Receives every event the window does not consume itself (input goes here).
    using EventSink = std::function<void(const SDL_Event& event)>;

    // Opens a window with a current OpenGL 3.3 core context; null (with a logged reason) on failure.
    static std::unique_ptr<Window> Create(const Settings& settings);
    // Whether a video device can be opened at all (false means the caller should run headless).
    static bool IsDisplayAvailable();

    // Destroys the context and the window.
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains the SDL event queue: handles window events and forwards the rest to `sink` (may be empty).
    void PumpEvents(const EventSink& sink);
    // Handles one event; returns true when the window consumed it.
    bool HandleEvent(const SDL_Event& event);
    // Presents the back buffer.
    void SwapBuffers();

    // Sets the function told about pause and resume (replaces any earlier one).
    void SetPauseCallback(PauseCallback callback) { m_PauseCallback = std::move(callback); }
    // Whether the application is currently paused (unfocused or minimised).
    bool IsPaused() const { return m_FocusLost || m_Minimised; }
    // Whether the user asked to close the window.
    bool IsQuitRequested() const { return m_QuitRequested; }

    // Switches between windowed and desktop full screen; returns whether the switch took effect.
    bool ToggleFullscreen();
    // Whether the window is in full screen.
    bool IsFullscreen() const { return m_Fullscreen; }
    // Turns vsync on or off; returns false when the driver refused.
    bool SetVsync(bool enabled);

    // Size of the window in screen coordinates.
    glm::ivec2 Size() const;
    // Size of the OpenGL drawable in pixels (differs from Size on high-density displays).
    glm::ivec2 DrawableSize() const;
    // Diagonal dots per inch of the window's display, 0 when the system does not know.
    float DisplayDpi() const;
    // The underlying SDL window, for libraries that need it (developer overlays).
    SDL_Window* NativeWindow() const { return m_Window; }
    // The OpenGL context handle, for libraries that need it.
    void* NativeContext() const { return m_Context; }

private:
    // Takes over a window and context Create made.
    Window(SDL_Window* window, void* context, bool fullscreen);
    // Tracks focus, minimisation and the close button.
    void HandleWindowEvent(const SDL_Event& event);
    // Stores the new focus and minimised flags; tells the pause callback only when paused-ness changes.
    void SetPauseState(bool focusLost, bool minimised);

    // The SDL window we own.
    SDL_Window* m_Window;
    // Its OpenGL context, as SDL_GLContext.
    void* m_Context;
    // Whether the window is in desktop full screen now.
    bool m_Fullscreen;
    // Whether the window lost input focus.
    bool m_FocusLost = false;
    // Whether the window is minimised.
    bool m_Minimised = false;
    // Set once the user closed the window.
    bool m_QuitRequested = false;
    // Told when the application pauses or resumes.
    PauseCallback m_PauseCallback;
};

} // namespace rk
