/*
 * Checks the scripted pointer alone and then as the source of an InputSystem. Script calls queue
 * up steps, and each SampleFrame plays one of them; an InputSystem takes one sample in BeginFrame
 * and serves it until the next BeginFrame.
 */
#include "engine/input/ScriptedPointer.h"
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

namespace rk
{
namespace
{

TEST(ScriptedPointer, PlaysOneStepPerFrame)
{
    ScriptedPointer pointer;
    // Queues 1 frame for the press, 2 for the move, 1 for the wait and 1 for the release, so 5 in
    // all.
    pointer.PressAt({10, 10}).MoveTo({30, 10}, 2).Wait().ReleaseAt({30, 20});
    EXPECT_EQ(pointer.PendingFrames(), 5u);

    PointerState press = pointer.SampleFrame();
    EXPECT_TRUE(press.pressed && press.held);
    EXPECT_EQ(press.position, glm::vec2(10, 10));
    PointerState halfway = pointer.SampleFrame();
    EXPECT_FALSE(halfway.pressed);
    // Halfway from x 10 to x 30 in a move of two frames.
    EXPECT_EQ(halfway.position, glm::vec2(20, 10));
    EXPECT_EQ(pointer.SampleFrame().position, glm::vec2(30, 10));
    PointerState waiting = pointer.SampleFrame();
    EXPECT_TRUE(waiting.held);
    EXPECT_EQ(waiting.position, glm::vec2(30, 10));
    PointerState release = pointer.SampleFrame();
    EXPECT_TRUE(release.released && !release.held);
    EXPECT_EQ(release.position, glm::vec2(30, 20));
    EXPECT_EQ(pointer.PendingFrames(), 0u);
}

TEST(ScriptedPointer, StaysPutWithAnEmptyScript)
{
    ScriptedPointer pointer;
    pointer.PressAt({5, 5});
    pointer.SampleFrame();
    PointerState idle = pointer.SampleFrame();
    EXPECT_TRUE(idle.held);
    EXPECT_FALSE(idle.pressed);
    EXPECT_EQ(idle.position, glm::vec2(5, 5));
}

TEST(ScriptedPointer, MovesAfterAClearedScriptStartFromWhereThePointerIs)
{
    ScriptedPointer pointer;
    pointer.MoveTo({100, 0}).MoveTo({900, 0});
    // Plays only the first move, which leaves the pointer at x 100 with the move to 900 still
    // queued.
    pointer.SampleFrame();
    pointer.ClearScript();
    pointer.MoveTo({200, 0}, 2);
    // Halfway from 100 to 200 is 150; starting from the dropped target of 900 would give 550.
    EXPECT_EQ(pointer.SampleFrame().position, glm::vec2(150, 0));
}

TEST(InputSystem, SamplesTheSourceOncePerFrame)
{
    auto owned = std::make_unique<ScriptedPointer>();
    // Stays valid after the move below, because only ownership passes to the InputSystem and the
    // object itself stays in place.
    ScriptedPointer& script = *owned;
    InputSystem input(std::move(owned));
    script.PressAt({1, 2}).ReleaseAt({3, 4});

    input.BeginFrame();
    EXPECT_TRUE(input.Pointer().pressed);
    EXPECT_TRUE(input.Pointer().pressed); // reading again within the frame changes nothing
    EXPECT_EQ(script.PendingFrames(), 1u);
    input.BeginFrame();
    EXPECT_TRUE(input.Pointer().released);
    EXPECT_FALSE(input.Pointer().pressed);
}

TEST(InputSystem, WithoutASourceThePointerIsUp)
{
    InputSystem input;
    input.BeginFrame();
    EXPECT_FALSE(input.Pointer().held || input.Pointer().pressed || input.Pointer().released);
}

TEST(InputSystem, ReplacingAHeldSourceEndsThePress)
{
    auto first = std::make_unique<ScriptedPointer>();
    first->PressAt({1, 1});
    InputSystem input(std::move(first));
    input.BeginFrame();
    // The new source has an empty script and was never pressed, so the hold of the old one must
    // not carry over.
    input.SetPointerSource(std::make_unique<ScriptedPointer>());
    input.BeginFrame();
    EXPECT_FALSE(input.Pointer().held);
}

} // namespace
} // namespace rk
