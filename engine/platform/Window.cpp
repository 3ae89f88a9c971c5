/*
 * Opens an SDL window with an OpenGL context and turns SDL's event stream into pause, quit and
 * full-screen state. Create acquires the video subsystem, window and context in that order,
 * undoing the earlier steps when a later one fails, and the destructor releases them in reverse.
 * PumpEvents passes each queued event through HandleEvent and gives the sink what was not
 * consumed. Focus and minimise events meet in SetPauseState, which drives the pause callback,
 * while a close request only sets a flag for the caller to poll.
 */
#include "engine/platform/Window.h"

#include "engine/log/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace rk
{
namespace
{

// SDL falls back to its windowless drivers when no display exists; those only count as a display
// when somebody asked for them on purpose (tests and screenshot runs set SDL_VIDEODRIVER).
bool IsWindowlessDriver(const char* driver)
{
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool WasDriverRequested(const char* driver)
{
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // The comparison ignores case, so a request for "Dummy" matches the driver "dummy".
    return requested != nullptr && driver != nullptr && SDL_strcasecmp(requested, driver) == 0;
}

#ifdef __EMSCRIPTEN__
// WebGL 2 is asked for as OpenGL ES 3.0; the multisample resolve to the page needs its alpha channel.
void RequestProfile()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}
#else
void RequestProfile()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
}
#endif

// SDL reads these attributes when it creates the window and context, so this must run before
// SDL_CreateWindow.
void RequestContext()
{
    RequestProfile();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

} // namespace

bool Window::IsDisplayAvailable()
{
    // SDL counts subsystem starts, so the matching quit below leaves video running for anyone else
    // who started it.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // Decided before the quit below, since the driver name belongs to the running video subsystem.
    const bool available =
        SDL_GetNumVideoDisplays() > 0 && (!IsWindowlessDriver(driver) || WasDriverRequested(driver));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return available;
}

std::unique_ptr<Window> Window::Create(const Settings& settings)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        RK_LOG_ERROR("Window: cannot start the video subsystem: {}", SDL_GetError());
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (IsWindowlessDriver(driver) && !WasDriverRequested(driver))
    {
        // The display went away since it was probed; a window nobody can see is no window.
        RK_LOG_ERROR("Window: no display answered; SDL fell back to its {} driver", driver);
        // Each failure path from here on gives back the start made above, as no Window exists yet
        // whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    RequestContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable)
    {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (settings.fullscreen)
    {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, settings.size.x, settings.size.y, flags);
    if (window == nullptr)
    {
        RK_LOG_ERROR("Window: cannot open a {}x{} window: {}", settings.size.x, settings.size.y,
                     SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr)
    {
        RK_LOG_ERROR("Window: cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. From here the destructor
    // owns the window, the context and the subsystem start.
    std::unique_ptr<Window> result(new Window(window, context, settings.fullscreen));
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just set. A
    // refusal is logged but does not fail Create.
    result->SetVsync(settings.vsync);
    RK_LOG_INFO("Window: {}x{} on the {} video driver", settings.size.x, settings.size.y,
                SDL_GetCurrentVideoDriver());
    return result;
}

Window::Window(SDL_Window* window, void* context, bool fullscreen)
    : m_Window(window), m_Context(context), m_Fullscreen(fullscreen)
{
}

Window::~Window()
{
    // The context goes before the window it was made for, and the video subsystem last.
    SDL_GL_DeleteContext(m_Context);
    SDL_DestroyWindow(m_Window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PumpEvents(const EventSink& sink)
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        // HandleEvent runs first in the condition, so window events are handled even when the sink
        // is empty.
        if (!HandleEvent(event) && sink)
        {
            sink(event);
        }
    }
}

bool Window::HandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_QUIT:
        // Only recorded: the loop in PumpEvents keeps draining, and the window stays open until
        // its owner destroys it.
        m_QuitRequested = true;
        return true;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event);
        // Window events are consumed even when HandleWindowEvent ignores their kind, so the sink
        // never receives one from PumpEvents.
        return true;
    case SDL_KEYDOWN:
        // Key repeats are skipped, or holding F11 would flip the mode back and forth. Those
        // repeats, like other keys, go on to the sink.
        if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0)
        {
            ToggleFullscreen();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void Window::HandleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event)
    {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Each case changes one flag and passes the other as it stands, so regaining focus does
        // not clear a minimised state.
        SetPauseState(true, m_Minimised);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        SetPauseState(false, m_Minimised);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        SetPauseState(m_FocusLost, true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    // A minimised window may come back maximised, so both events clear the flag.
    case SDL_WINDOWEVENT_MAXIMIZED:
        SetPauseState(m_FocusLost, false);
        break;
#ifdef __EMSCRIPTEN__
    // A page in a background tab (or a phone's locked screen) is hidden, never minimised.
    case SDL_WINDOWEVENT_HIDDEN:
        SetPauseState(m_FocusLost, true);
        break;
    case SDL_WINDOWEVENT_SHOWN:
        SetPauseState(m_FocusLost, false);
        break;
#endif
    case SDL_WINDOWEVENT_CLOSE:
        m_QuitRequested = true;
        break;
    default:
        break;
    }
}

// Focus and minimisation arrive as separate events in either order; the application is told only
// when the combined state changes, so it never sees two pauses in a row.
void Window::SetPauseState(bool focusLost, bool minimised)
{
    // Take focus lost, minimised, restored, focus gained: the first event reports true, the next
    // two leave the window paused and report nothing, and the last reports false. The flags are
    // stored before the callback runs, so IsPaused already gives the new state inside it.
    const bool wasPaused = IsPaused();
    m_FocusLost = focusLost;
    m_Minimised = minimised;
    if (wasPaused != IsPaused() && m_PauseCallback)
    {
        m_PauseCallback(IsPaused());
    }
}

void Window::SwapBuffers()
{
    SDL_GL_SwapWindow(m_Window);
}

bool Window::ToggleFullscreen()
{
    // Zero flags mean windowed mode.
    const Uint32 flags = m_Fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(m_Window, flags) != 0)
    {
        RK_LOG_WARN("Window: cannot switch full screen: {}", SDL_GetError());
        return false;
    }
    // Flipped only after SDL succeeds, so a failed switch leaves the flag matching the window.
    m_Fullscreen = !m_Fullscreen;
    return true;
}

bool Window::SetVsync(bool enabled)
{
    // Interval 1 waits for one display refresh per swap; 0 swaps at once.
    if (SDL_GL_SetSwapInterval(enabled ? 1 : 0) != 0)
    {
        RK_LOG_WARN("Window: the driver refused to turn vsync {}: {}", enabled ? "on" : "off",
                    SDL_GetError());
        return false;
    }
    return true;
}

glm::ivec2 Window::Size() const
{
    glm::ivec2 size;
    SDL_GetWindowSize(m_Window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const
{
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(m_Window, &size.x, &size.y);
    return size;
}

float Window::DisplayDpi() const
{
    const int display = SDL_GetWindowDisplayIndex(m_Window);
    float diagonal = 0.0f;
    // A negative index means SDL could not tell the display, and the short circuit then skips the
    // DPI query. The null arguments leave out the horizontal and vertical values.
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0)
    {
        return 0.0f;
    }
    return diagonal;
}

} // namespace rk
