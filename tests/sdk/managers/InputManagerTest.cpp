/*
 * Checks how the input manager turns pointer movement into drags. InputDown starts a gesture at
 * the current pointer position, each frame then updates the drag since that point and the movement
 * of the last frame, and InputUp clears both. The results are multiplied by the configured
 * sensitivity and by a ratio worked out from the screen's size and density. The configuration
 * comes through a static loader, which the fixture resets around each test.
 */
#include "ManagersWorld.h"

#include "sdk/core/DebugVariablesEditorBase.h"
#include "sdk/core/GameConfigBase.h"
#include "sdk/core/InputManager.h"
#include "sdk/core/InputVariablesEditorBase.h"

#include <gtest/gtest.h>

#include <string>

using QuorvelSDKSlim::GameConfigBase;
using QuorvelSDKSlim::InputManager;

namespace
{

// The configuration the SDK reaches, holding only the groups it reads.
class TestConfig final : public GameConfigBase
{
public:
    // Hands out the member itself, so a value a test sets on the group is what the SDK reads.
    QuorvelSDKSlim::DebugVariablesEditorBase& DebugGroup() override { return debug; }
    QuorvelSDKSlim::InputVariablesEditorBase& InputGroup() override { return input; }

    QuorvelSDKSlim::DebugVariablesEditorBase debug;
    QuorvelSDKSlim::InputVariablesEditorBase input;
};

// The loader below captures nothing, so it reaches the fixture's configuration through this
// pointer. It points into the fixture and is good only while that test runs.
TestConfig* g_Config = nullptr;

// A world with an input manager on a screen of the given size and density.
class InputManagerTest : public ::testing::Test
{
protected:
    // The loader is static and would carry over to the next test. Clearing it before and after
    // keeps one test's sensitivity out of another and drops the link to a fixture about to be
    // destroyed.
    void SetUp() override { GameConfigBase::SetLoader(nullptr); }
    void TearDown() override { GameConfigBase::SetLoader(nullptr); }

    // The screen is set before the scene loads, so the manager sees the wanted size and density
    // from its first frame.
    InputManager* Start(int width, int height, float dpi)
    {
        scene.world.screen() = {width, height, dpi};
        scene.Load({.withHolder = false, .withSound = false});
        return InputManager::Instance();
    }

    void UseSensitivity(glm::vec2 sensitivity)
    {
        config.input.DragSensitivity = sensitivity;
        g_Config = &config;
        GameConfigBase::SetLoader([]() -> GameConfigBase* { return g_Config; });
    }

    ManagersWorld scene;
    TestConfig config;
};

// One screen and the ratios it must give.
struct ScreenCase
{
    const char* name;
    int width;
    int height;
    float dpi;
    float physicalSize;
    float xRatio;
    float yRatio;
};

class ScreenRatioTest : public InputManagerTest, public ::testing::WithParamInterface<ScreenCase>
{
};

// The physical size is width over density, 1080 / 420 = 2.5714 inches. Both ratios divide by it:
// 1080 / 2.5714 = 420 and 1920 / 2.5714 = 746.67. GetScreenRatio returns them times 0.001, here
// 0.42 and 0.74667.
TEST_P(ScreenRatioTest, RatioIsPixelsPerInchPerThousand)
{
    const ScreenCase& c = GetParam();
    InputManager* input = Start(c.width, c.height, c.dpi);

    const glm::vec2 ratio = input->GetScreenRatio();

    EXPECT_NEAR(input->GetScreenPhysicalSize(), c.physicalSize, 1e-4f);
    EXPECT_NEAR(input->ScreenXRatio, c.xRatio, 1e-2f);
    EXPECT_NEAR(input->ScreenYRatio, c.yRatio, 1e-2f);
    EXPECT_NEAR(ratio.x, c.xRatio * 0.001f, 1e-5f);
    EXPECT_NEAR(ratio.y, c.yRatio * 0.001f, 1e-5f);
}

// A density or width of zero gives a physical size of 0, which cannot be divided by; both ratios
// are then 350, whatever the window size.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenRatioTest,
    ::testing::Values(ScreenCase{"Phone420Dpi", 1080, 1920, 420.f, 2.5714f, 420.f, 746.67f},
                      ScreenCase{"UnknownDensity", 1080, 1920, 0.f, 0.f, 350.f, 350.f},
                      ScreenCase{"UnknownDensitySmallWindow", 540, 960, 0.f, 0.f, 350.f, 350.f},
                      ScreenCase{"EmptyScreen", 0, 0, 420.f, 0.f, 350.f, 350.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputManagerTest, TheRatioIsComputedOnceAndKept)
{
    InputManager* input = Start(1080, 1920, 420.f);
    const glm::vec2 first = input->GetScreenRatio();

    // Worked out afresh, this screen would give 540 / 160 = 3.375 inches, but the first values
    // must stay.
    scene.world.screen() = {540, 960, 160.f};

    EXPECT_EQ(input->GetScreenRatio(), first);
    EXPECT_NEAR(input->GetScreenPhysicalSize(), 2.5714f, 1e-4f);
}

// The pointer is pressed and moves, yet InputDown is never called. A gesture starts with that call
// and not with the pointer's own state.
TEST_F(InputManagerTest, WithoutAPressBothDragsAreZero)
{
    InputManager* input = Start(1080, 1920, 420.f);
    scene.pointer->PressAt({10.f, 10.f}).MoveTo({300.f, 500.f}, 3);

    for (int frame = 0; frame < 4; ++frame)
    {
        scene.Frame();
        EXPECT_EQ(input->Drag(), glm::vec2(0.f));
        EXPECT_EQ(input->DeltaDrag(), glm::vec2(0.f));
    }
    EXPECT_FALSE(input->IsInputDown());
}

TEST_F(InputManagerTest, DragsFollowThePointerScaledBySensitivityAndRatio)
{
    UseSensitivity({2.f, 0.5f});
    InputManager* input = Start(1080, 1920, 420.f);
    scene.pointer->PressAt({100.f, 100.f});
    scene.Frame();
    input->InputDown();
    // Sensitivity times ratio for each axis: 2 * 0.42 = 0.84 and 0.5 * 0.746667 = 0.37333.
    const glm::vec2 scale = glm::vec2(2.f, 0.5f) * glm::vec2(0.42f, 0.746667f);

    // The move of (100, 50) is spread over two frames, (50, 25) in each. The full drag is
    // therefore (84, 18.67) and the last frame's delta (42, 9.33).
    scene.pointer->MoveTo({200.f, 150.f}, 2);
    scene.Frame();
    scene.Frame();

    EXPECT_TRUE(input->IsInputDown());
    const glm::vec2 drag = input->Drag();
    const glm::vec2 delta = input->DeltaDrag();
    EXPECT_NEAR(drag.x, 100.f * scale.x, 1e-3f);
    EXPECT_NEAR(drag.y, 50.f * scale.y, 1e-3f);
    EXPECT_NEAR(delta.x, 50.f * scale.x, 1e-3f) << "only the last frame's movement";
    EXPECT_NEAR(delta.y, 25.f * scale.y, 1e-3f);
}

TEST_F(InputManagerTest, AStillPointerHasNoDeltaButKeepsItsDrag)
{
    // 1000 pixels at 1000 per inch make one inch, so the ratio is 1000 * 0.001 = 1 on both axes
    // and drags come out in plain pixels.
    InputManager* input = Start(1000, 1000, 1000.f);
    scene.pointer->PressAt({0.f, 0.f});
    scene.Frame();
    input->InputDown();
    // The whole move takes the first frame and the pointer rests in the second, so the delta falls
    // back to zero while the drag stays.
    scene.pointer->MoveTo({40.f, -20.f}).Wait();
    scene.Frame();
    scene.Frame();

    EXPECT_NEAR(input->Drag().x, 40.f, 1e-3f) << "unit sensitivity without a configuration, ratio 1";
    EXPECT_NEAR(input->Drag().y, -20.f, 1e-3f);
    EXPECT_EQ(input->DeltaDrag(), glm::vec2(0.f));
}

TEST_F(InputManagerTest, ReleasingEndsTheGestureAndClearsTheDrags)
{
    InputManager* input = Start(1080, 1920, 420.f);
    scene.pointer->PressAt({0.f, 0.f});
    scene.Frame();
    input->InputDown();
    scene.pointer->MoveTo({80.f, 80.f});
    scene.Frame();
    // Makes sure there is a drag to clear; otherwise the zero checks below would prove nothing.
    ASSERT_NE(input->Drag(), glm::vec2(0.f));

    input->InputUp();
    scene.pointer->MoveTo({300.f, 300.f});
    scene.Frame();

    EXPECT_FALSE(input->IsInputDown());
    EXPECT_EQ(input->Drag(), glm::vec2(0.f));
    EXPECT_EQ(input->DeltaDrag(), glm::vec2(0.f));
}

TEST_F(InputManagerTest, ANewPressMeasuresFromItsOwnPosition)
{
    InputManager* input = Start(1000, 1000, 1000.f);
    scene.pointer->PressAt({0.f, 0.f});
    scene.Frame();
    input->InputDown();
    scene.pointer->MoveTo({50.f, 0.f});
    scene.Frame();
    input->InputUp();

    // Movement between the two presses belongs to neither gesture. The second starts at (200, 0),
    // so ending at (210, 5) gives a drag of (10, 5), not the (210, 5) measured from the first
    // press.
    scene.pointer->MoveTo({200.f, 0.f});
    scene.Frame();
    input->InputDown();
    EXPECT_EQ(input->Drag(), glm::vec2(0.f)) << "a press starts with no drag";
    scene.pointer->MoveTo({210.f, 5.f});
    scene.Frame();

    EXPECT_NEAR(input->Drag().x, 10.f, 1e-3f);
    EXPECT_NEAR(input->Drag().y, 5.f, 1e-3f);
}

} // namespace
