// The frame-rate counter: its label per frame time and time scale, its screen rectangle on several
// screens, and the toggle that shows it.

#include "DebugWorld.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GameConfig.h"
#include "sdk/debug/Fps.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using QuorvelSDKSlim::Debugging::Fps;

// Starting the scene is left to Launch instead of SetUp, so a test can change the world first, as
// the rectangle test does with the screen size.
class FpsTest : public ::testing::Test
{
protected:
    // Returns void because the gtest ASSERT macros leave the function with a plain return. The
    // counter pointer is set here, so a test must call this before it reads counter.
    void Launch()
    {
        scene.Launch({});
        counter = scene.world.FindObjectOfType<Fps>(true);
        ASSERT_NE(counter, nullptr);
        ASSERT_TRUE(counter->style);
    }

    DebugWorld scene;
    Fps* counter = nullptr;
};

// A frame time and time scale, and the label the counter draws.
struct LabelCase
{
    const char* name;
    float frame;
    float timeScale;
    const char* label;
};

class FpsLabelTest : public FpsTest, public ::testing::WithParamInterface<LabelCase>
{
};

// Holds one frame time and one time scale long enough for the counter to refresh, then checks both
// the drawn text and the label field, which must agree.
TEST_P(FpsLabelTest, LabelShowsTheRoundedRateOrPause)
{
    Launch();
    const LabelCase& row = GetParam();
    // Long frames are not clipped, so the rate is exactly one over the frame.
    scene.world.time().maximumDeltaTime = 5.f;
    scene.world.time().timeScale = row.timeScale;
    // Counted in unscaled time, so the run has the same length whatever the row's time scale is.
    // At 2 s a frame two frames pass the 3 s mark; at 1/60 s it takes about 180.
    for (double start = scene.world.time().unscaledTime; scene.world.time().unscaledTime < start + 3.0;)
        scene.world.RunFrame(row.frame);
    EXPECT_EQ(counter->style->GetText(), row.label);
    EXPECT_EQ(counter->label, row.label);
}

// The rate is one over the frame time: 1 / 0.4 = 2.5 gives 2 and 1 / 2 = 0.5 gives 0, where
// rounding halves up would give 3 and 1. The last two rows sit on either side of scale 1, so
// "Pause" stands for a scale that differs from 1, not just for a stopped game.
INSTANTIATE_TEST_SUITE_P(Frames, FpsLabelTest,
                         ::testing::Values(LabelCase{"Sixty", 1.f / 60.f, 1.f, "FPS :60"},
                                           LabelCase{"Thirty", 1.f / 30.f, 1.f, "FPS :30"},
                                           // 2.5 and 0.5 frames per second round to the even neighbour.
                                           LabelCase{"HalfRoundsDownToEvenTwo", 0.4f, 1.f, "FPS :2"},
                                           LabelCase{"HalfRoundsDownToEvenZero", 2.f, 1.f, "FPS :0"},
                                           LabelCase{"SlowMotion", 1.f / 60.f, 0.5f, "Pause"},
                                           LabelCase{"FastForward", 1.f / 60.f, 2.f, "Pause"}),
                         [](const ::testing::TestParamInfo<LabelCase>& info)
                         { return std::string(info.param.name); });

// A screen size.
struct ScreenCase
{
    int width;
    int height;
};

class FpsRectangleTest : public FpsTest, public ::testing::WithParamInterface<ScreenCase>
{
};

// The rectangle is fixed in screen pixels, 100 wide and 25 high, whatever factor the canvas scales
// by.
TEST_P(FpsRectangleTest, LabelSitsInItsPixelRectangleFromTheTopLeft)
{
    // The size is set before Launch so that the scene is built for this screen.
    scene.world.screen().width = GetParam().width;
    scene.world.screen().height = GetParam().height;
    Launch();
    scene.Frame();
    const auto* rect = counter->style->GetComponent<rk::RectTransform>();
    const rk::Canvas* canvas = rect->RootCanvas();
    const auto corners = rect->WorldCorners();
    // Screen y grows upwards here, so the top edge has the larger value. On a 540x960 screen the
    // label runs from (5, 950) down to (105, 925).
    const glm::vec2 topLeft = canvas->CanvasToScreen(corners[1]);
    const glm::vec2 bottomRight = canvas->CanvasToScreen(corners[3]);
    const float height = static_cast<float>(GetParam().height);
    EXPECT_NEAR(topLeft.x, 5.f, 0.01f);
    EXPECT_NEAR(topLeft.y, height - 10.f, 0.01f);
    EXPECT_NEAR(bottomRight.x, 105.f, 0.01f);
    EXPECT_NEAR(bottomRight.y, height - 35.f, 0.01f);
    // fontSize is in canvas units, so it has to be multiplied by the scale factor to compare with
    // the 38 pixels expected on each screen.
    EXPECT_NEAR(counter->style->fontSize * canvas->ScaleFactor(), 38.f, 0.01f);
    EXPECT_EQ(counter->style->Color(), counter->textColor);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FpsRectangleTest,
    ::testing::Values(ScreenCase{540, 960}, ScreenCase{1080, 1920}, ScreenCase{1280, 720}),
    [](const ::testing::TestParamInfo<ScreenCase>& info)
    { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

// Two conditions decide whether the counter shows: the configuration must allow it and the toggle
// must be on. The toggle button itself depends on the configuration alone.
TEST_F(FpsTest, ToggleFlipsTheCounterAndBothHideWhileTheCounterIsNotAllowed)
{
    Launch();
    EXPECT_TRUE(scene.Shown("FPSToggle"));
    EXPECT_TRUE(scene.Shown("FPS"));
    scene.Tap("FPSToggle");
    EXPECT_FALSE(scene.Shown("FPS"));
    scene.Tap("FPSToggle");
    EXPECT_TRUE(scene.Shown("FPS"));

    // The two taps above left the counter switched on, so it is the configuration alone that hides
    // it here.
    scene.Config().Debug.m_ShowFPSCounter = false;
    scene.Frame();
    EXPECT_FALSE(scene.Shown("FPSToggle"));
    EXPECT_FALSE(scene.Shown("FPS"));

    // Allowing the counter again brings back the button but not the earlier "on" state: being
    // disallowed also switches the counter off.
    scene.Config().Debug.m_ShowFPSCounter = true;
    scene.Frame();
    EXPECT_TRUE(scene.Shown("FPSToggle"));
    EXPECT_FALSE(scene.Shown("FPS")) << "the counter stays hidden until toggled";
}

} // namespace
