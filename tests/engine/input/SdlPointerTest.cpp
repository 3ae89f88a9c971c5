/*
 * Checks how SDL mouse and finger events become a single pointer with its origin at the bottom
 * left. Mouse and Finger push events into SDL's queue, and Frame drains that queue into the
 * pointer before it samples, so whatever was pushed since the last Frame counts as one frame. The
 * tests cover edges, coordinates, and which device owns the pointer when several report at once.
 */
#include "engine/input/SdlPointer.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace rk
{
namespace
{

// Feeds synthetic events through SDL's real queue into a pointer over a 540x960 window.
class SdlPointerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // Motion and button events use different members of the SDL_Event union, so the type decides
    // which one is filled. `which` tells a real mouse from one that SDL makes up from touches.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
    {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION)
        {
            event.motion.which = which;
            event.motion.x = x;
            event.motion.y = y;
        }
        else
        {
            event.button.which = which;
            event.button.button = button;
            event.button.x = x;
            event.button.y = y;
        }
        Push(event);
    }

    // SDL gives finger positions as fractions of the window from 0 to 1 with y growing downwards,
    // not as pixels like the mouse.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        Push(event);
    }

    // Drains the queue into the pointer, as the window's event pump does, then samples the frame.
    PointerState Frame()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            m_Pointer.HandleEvent(event);
        return m_Pointer.SampleFrame();
    }

    SdlPointer m_Pointer{{540, 960}};

private:
    // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
    // value on failure, so only 1 will do.
    static void Push(SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
};

TEST_F(SdlPointerTest, MousePressDragReleaseGivesOneFrameEdges)
{
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    PointerState down = Frame();
    EXPECT_TRUE(down.pressed && down.held && !down.released);

    Mouse(SDL_MOUSEMOTION, 150, 200);
    PointerState drag = Frame();
    EXPECT_TRUE(drag.held && !drag.pressed && !drag.released);
    EXPECT_EQ(drag.position.x, 150.0f);

    Mouse(SDL_MOUSEBUTTONUP, 160, 200);
    PointerState up = Frame();
    EXPECT_TRUE(up.released && !up.held && !up.pressed);

    PointerState after = Frame();
    EXPECT_FALSE(after.released || after.pressed || after.held);
}

struct CornerCase
{
    int x, y;
    glm::vec2 expected;
};

// Takes the parameter through WithParamInterface, as TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class SdlPointerCorners : public SdlPointerTest, public ::testing::WithParamInterface<CornerCase>
{
};

TEST_P(SdlPointerCorners, MouseOriginIsTheBottomLeftPixel)
{
    Mouse(SDL_MOUSEMOTION, GetParam().x, GetParam().y);
    EXPECT_EQ(Frame().position, GetParam().expected);
}

// With 960 rows, y becomes 959 - y: row 959 maps to 0, row 0 to 959 and row 900 to 59. x is
// unchanged.
INSTANTIATE_TEST_SUITE_P(Window, SdlPointerCorners,
                         ::testing::Values(CornerCase{0, 959, {0, 0}}, CornerCase{0, 0, {0, 959}},
                                           CornerCase{539, 0, {539, 959}}, CornerCase{100, 900, {100, 59}}));

TEST_F(SdlPointerTest, HighDensityWindowReportsDrawablePixels)
{
    m_Pointer.SetWindowSize({540, 960}, {1080, 1920});
    Mouse(SDL_MOUSEMOTION, 100, 959);
    // x doubles from 100 to 200. y is 0 when flipped before scaling, (959 - 959) * 2; scaling
    // first would give 1919 - 1918 = 1.
    EXPECT_EQ(Frame().position, glm::vec2(200, 0));
}

TEST_F(SdlPointerTest, OtherMouseButtonsAreNotThePointer)
{
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    EXPECT_FALSE(Frame().pressed);
}

TEST_F(SdlPointerTest, FirstFingerIsThePointerWithBottomLeftOrigin)
{
    Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    PointerState down = Frame();
    EXPECT_TRUE(down.pressed && down.held);
    // Fractions span the first to the last pixel, so 0.5 across is 269.5, and 0.25 down from the
    // top is 0.75 * 959 = 719.25 up from the bottom.
    EXPECT_FLOAT_EQ(down.position.x, 0.5f * 539);
    EXPECT_FLOAT_EQ(down.position.y, 0.75f * 959);

    Finger(SDL_FINGERUP, 7, 1.0f, 1.0f);
    PointerState up = Frame();
    EXPECT_TRUE(up.released && !up.held);
    EXPECT_EQ(up.position, glm::vec2(539, 0));
}

TEST_F(SdlPointerTest, LaterFingersAreIgnoredUntilTheFirstLifts)
{
    Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
    Frame();
    Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);
    Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f);
    Finger(SDL_FINGERUP, 2, 0.8f, 0.8f);
    PointerState state = Frame();
    // The second finger's whole touch, its lift included, leaves the first one's hold and position
    // alone.
    EXPECT_TRUE(state.held);
    EXPECT_FALSE(state.released);
    EXPECT_FLOAT_EQ(state.position.x, 0.1f * 539);
}

TEST_F(SdlPointerTest, TouchReportedAgainAsMouseCountsOnce)
{
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    // SDL_TOUCH_MOUSEID marks a mouse event that SDL derived from a touch.
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    Frame();
    Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    // Comes after the finger has lifted, so it is the device id and not a held finger that must
    // keep this from starting a new press.
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    PointerState state = Frame();
    EXPECT_TRUE(state.released);
    EXPECT_FALSE(state.held);
}

TEST_F(SdlPointerTest, MouseTakesNoPartWhileAFingerHolds)
{
    Finger(SDL_FINGERDOWN, 1, 0.0f, 0.0f);
    Mouse(SDL_MOUSEMOTION, 300, 300);
    Mouse(SDL_MOUSEBUTTONUP, 300, 300);
    PointerState state = Frame();
    EXPECT_TRUE(state.held);
    // The finger sits at the top left, which is (0, 959) here; the mouse at (300, 300) moved
    // nothing.
    EXPECT_EQ(state.position, glm::vec2(0, 959));
}

TEST_F(SdlPointerTest, CancelledPressReleasesOnce)
{
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Frame();
    m_Pointer.CancelPress();
    // The second call finds nothing held and must not add another release.
    m_Pointer.CancelPress();
    EXPECT_TRUE(Frame().released);
    EXPECT_FALSE(Frame().released);
}

TEST_F(SdlPointerTest, LeavesOtherEventsToTheirOwners)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(m_Pointer.HandleEvent(key));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // True means the pointer took the event, false that it is left for others.
    EXPECT_TRUE(m_Pointer.HandleEvent(motion));
}

} // namespace
} // namespace rk
