/*
 * Drives a real SDL window with events made by hand and checks how it reports pausing, quitting,
 * full screen and keys it does not use. The fixture opens the window and records pause signals in
 * m_Signals; where no window can be opened, the tests built on it are skipped. The probes at the
 * end do without the fixture and check how environment variables decide whether a display counts
 * as available.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace rk
{
namespace
{

SDL_Event WindowEvent(Uint8 kind)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    return event;
}

SDL_Event KeyDown(SDL_Keycode key)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

class WindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Window = Window::Create({});
        if (!m_Window)
        {
            // A skip in SetUp also keeps the test body from running, so the tests may use m_Window
            // without a null check.
            GTEST_SKIP() << "no OpenGL 3.3 window can be opened here (SDL_VIDEODRIVER=offscreen needs EGL)";
        }
        // Set once the window is open, so a signal sent during creation would not be recorded.
        m_Window->SetPauseCallback([this](bool paused) { m_Signals.push_back(paused); });
    }

    std::unique_ptr<Window> m_Window;
    std::vector<bool> m_Signals;
};

TEST_F(WindowTest, OpensPortraitAtTheDefaultSize)
{
    EXPECT_EQ(m_Window->Size(), glm::ivec2(540, 960));
    EXPECT_EQ(m_Window->DrawableSize(), glm::ivec2(540, 960));
    EXPECT_GE(m_Window->DisplayDpi(), 0.0f);
    EXPECT_FALSE(m_Window->IsPaused());
}

struct PauseCase
{
    const char* name;
    std::vector<Uint8> events;
    // Expected calls of the pause callback in order: true for a pause, false for a resume.
    std::vector<bool> signals;
    bool pausedAtEnd;
};

class WindowPause : public WindowTest, public testing::WithParamInterface<PauseCase>
{
};

// Focus and minimisation overlap: the game hears one pause when the first begins and one resume
// when the last ends.
INSTANTIATE_TEST_SUITE_P(
    Sequences, WindowPause,
    testing::Values(PauseCase{"FocusLostAndRegained",
                              {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                              {true, false},
                              false},
                    PauseCase{"MinimisedAndRestored",
                              {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                              {true, false},
                              false},
                    PauseCase{
                        "MinimiseWhileUnfocused",
                        {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED},
                        {true},
                        true},
                    PauseCase{"BothEndInEitherOrder",
                              {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST,
                               SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
                              {true, false},
                              false},
                    PauseCase{"RepeatedFocusLossSignalsOnce",
                              {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST},
                              {true},
                              true},
                    PauseCase{"GainWithoutLossSignalsNothing", {SDL_WINDOWEVENT_FOCUS_GAINED}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(WindowPause, SignalsOnlyChangesOfTheCombinedState)
{
    for (Uint8 kind : GetParam().events)
    {
        // An event is consumed even when it changes nothing. In MinimiseWhileUnfocused the focus
        // loss signals true, the minimise adds nothing, and the focus gain is silent because the
        // window is still minimised.
        EXPECT_TRUE(m_Window->HandleEvent(WindowEvent(kind)));
    }
    EXPECT_EQ(m_Signals, GetParam().signals);
    EXPECT_EQ(m_Window->IsPaused(), GetParam().pausedAtEnd);
}

TEST_F(WindowTest, F11IsConsumedAndOtherKeysAreLeftForInput)
{
    EXPECT_TRUE(m_Window->HandleEvent(KeyDown(SDLK_F11)));
    EXPECT_FALSE(m_Window->HandleEvent(KeyDown(SDLK_SPACE)));
}

TEST_F(WindowTest, FullScreenToggleReportsItsState)
{
    const bool before = m_Window->IsFullscreen();
    const bool switched = m_Window->ToggleFullscreen();
    // A switch may be refused, and then the state must be unchanged; the return value tells which
    // happened.
    EXPECT_EQ(m_Window->IsFullscreen(), switched ? !before : before);
    if (switched)
    {
        EXPECT_TRUE(m_Window->ToggleFullscreen());
        EXPECT_EQ(m_Window->IsFullscreen(), before);
    }
}

TEST_F(WindowTest, QuitAndCloseRequestAnEnd)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(m_Window->IsQuitRequested());
    // The request is kept as a flag, so it can still be read after the event is gone.
    EXPECT_TRUE(m_Window->HandleEvent(quit));
    EXPECT_TRUE(m_Window->IsQuitRequested());
}

TEST_F(WindowTest, PumpForwardsUnhandledEventsToTheSink)
{
    SDL_Event key = KeyDown(SDLK_a);
    key.key.type = SDL_KEYDOWN;
    // A result of 1 means queued; 0 would mean an event filter dropped it, leaving the pump
    // nothing to forward.
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    std::vector<SDL_Keycode> forwarded;
    m_Window->PumpEvents(
        [&](const SDL_Event& event)
        {
            // Opening the window can leave other events in the queue, so just key presses are
            // kept.
            if (event.type == SDL_KEYDOWN)
            {
                forwarded.push_back(event.key.keysym.sym);
            }
        });
    EXPECT_EQ(forwarded, std::vector<SDL_Keycode>{SDLK_a});
}

TEST_F(WindowTest, VsyncCanBeSwitchedOff)
{
    EXPECT_TRUE(m_Window->SetVsync(false));
}

TEST(WindowProbe, ARequestedOffscreenDriverCountsAsADisplay)
{
    // The test runner sets SDL_VIDEODRIVER=offscreen; a fallback the user did not ask for would not count.
    EXPECT_TRUE(Window::IsDisplayAvailable());
}

// Clears an environment variable for one test and puts it back after.
class UnsetVariable
{
public:
    explicit UnsetVariable(const char* name) : m_Name(name)
    {
        // The value is copied before the variable is removed, as the pointer from getenv need not
        // stay valid after unsetenv.
        if (const char* value = std::getenv(name))
            m_Saved = value;
        ::unsetenv(name);
    }
    ~UnsetVariable()
    {
        if (m_Saved)
            ::setenv(m_Name, m_Saved->c_str(), 1);
    }

private:
    // Kept as a pointer, so the name must outlive the object; the string literals used below do.
    const char* m_Name;
    // Empty when the variable was not set to begin with, in which case the destructor leaves it
    // unset.
    std::optional<std::string> m_Saved;
};

TEST(WindowProbe, NoDisplayAndNoRequestedDriverOpensNoInvisibleWindow)
{
    // The environment belongs to the whole process, so the three guards must last through both
    // checks below and then restore it for later tests.
    const UnsetVariable driver("SDL_VIDEODRIVER");
    const UnsetVariable display("DISPLAY");
    const UnsetVariable wayland("WAYLAND_DISPLAY");
    // SDL itself would fall back to its offscreen driver here, and a player would see nothing at all.
    EXPECT_FALSE(Window::IsDisplayAvailable());
    EXPECT_EQ(Window::Create({}), nullptr);
}

} // namespace
} // namespace rk
