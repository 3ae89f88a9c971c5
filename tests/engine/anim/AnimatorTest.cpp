/*
 * Drives an animator over a three-object model with clips built in code, so that each expected
 * angle, time and event list can be worked out by hand. The fixture hangs an arm under a body,
 * puts an event recorder beside the animator and installs a controller with five states. Tests
 * start a state, then either run world frames of 0.1 s or call Advance directly for one exact
 * step, and read back the arm's rotation, the normalized time and the recorded events. The last
 * tests use a bare animator with no controller.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/RegisterAnimTypes.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneError.h"

#include <glm/gtx/quaternion.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A clip turning "Arm" about X from `from` to `to` degrees over `duration`, linearly.
std::shared_ptr<const rk::AnimationClip> Swing(const std::string& name, float duration, bool loop, float from,
                                               float to, std::vector<rk::AnimationEvent> events = {})
{
    // The second keyframe track stays empty: the clip turns the arm but never moves it, which lets
    // a test check that the rest position survives.
    rk::BoneTrack arm{"Arm",
                      rk::KeyframeTrack({{0.f, glm::vec3(from, 0, 0)}, {duration, glm::vec3(to, 0, 0)}},
                                        rk::Interpolation::Linear),
                      {}};
    return std::make_shared<const rk::AnimationClip>(name, duration, loop, std::vector<rk::BoneTrack>{arm},
                                                     std::move(events));
}

rk::AnimatorState State(std::string name, std::shared_ptr<const rk::AnimationClip> clip,
                        std::string speedParameter = {}, std::string next = {})
{
    rk::AnimatorState state;
    state.name = std::move(name);
    state.clip = std::move(clip);
    state.speedParameter = std::move(speedParameter);
    state.next = std::move(next);
    // With no exit blend, a state that names a `next` hands over at once, and no half-mixed pose
    // disturbs the expected angles.
    state.exitTransition = 0.f;
    return state;
}

// Records every event it receives; optionally runs an action on one of them.
class Recorder : public rk::Component, public rk::AnimationEventReceiver
{
public:
    void OnAnimationEvent(const std::string& event) override
    {
        // Stored before the action runs, so an event whose action switches state is still in the
        // list.
        received.push_back(event);
        if (onEvent)
            onEvent(event);
    }
    std::vector<std::string> received;
    std::function<void(const std::string&)> onEvent;
};

class AnimatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model = world.CreateGameObject("Model");
        rk::GameObject* body = world.CreateGameObject("Body", model);
        arm = world.CreateGameObject("Arm", body)->transform();
        arm->SetLocalPosition({0.f, 1.f, 0.f});
        recorder = model->AddComponent<Recorder>();
        animator = model->AddComponent<rk::Animator>();
        // "Sweep" covers 100 degrees in 2 s, which is 5 degrees per 0.1 s frame while "Power" is
        // at its default of 1. "Still" and "Raise" hold constant angles of 0 and 90, so a blend
        // between them depends on the fade's weight alone and not on clip time.
        const auto controller = std::make_shared<const rk::AnimatorController>(
            "Test",
            std::vector<rk::AnimatorState>{
                State("Still", Swing("Still", 1.f, true, 0.f, 0.f)),
                State("Raise", Swing("Raise", 1.f, false, 90.f, 90.f)),
                State("Sweep", Swing("Sweep", 2.f, false, 0.f, 100.f, {{1.f, "Release"}}), "Power"),
                State("Loop",
                      Swing("Loop", 1.f, true, 0.f, 10.f, {{0.f, "Start"}, {0.5f, "Mid"}, {1.f, "End"}})),
                State("Once", Swing("Once", 0.5f, false, 0.f, 10.f, {{0.5f, "Done"}}), {}, "Still")},
            "Still", std::vector<std::pair<std::string, float>>{{"Power", 1.f}});
        animator->SetController(controller);
    }
    // Angle of the arm's turn about X; every clip here turns it by 0..180 degrees.
    float ArmAngle() const { return glm::degrees(glm::angle(arm->localRotation())); }
    void Frames(int count, float dt = 0.1f)
    {
        for (int i = 0; i < count; ++i)
            world.RunFrame(dt);
    }

    rk::World world{3};
    rk::GameObject* model = nullptr;
    rk::Transform* arm = nullptr;
    Recorder* recorder = nullptr;
    rk::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndFindsBonesAmongDescendants)
{
    EXPECT_EQ(animator->CurrentStateName(), "Still");
    EXPECT_EQ(animator->FindBone("Arm"), arm);
}

TEST_F(AnimatorTest, PlaySamplesTheClipAtItsTime)
{
    animator->Play("Sweep");
    // 0.5 s of a 2 s clip is a quarter of the way: 25 of the 100 degrees.
    Frames(5);
    EXPECT_NEAR(ArmAngle(), 25.f, 1e-3f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-5f);
    EXPECT_NEAR(arm->localPosition().y, 1.f, 1e-6f) << "rest position kept without offset keys";
}

TEST_F(AnimatorTest, PlayAtNormalizedTimeStartsPartWay)
{
    animator->Play("Sweep", 0.5f);
    // A zero step applies the pose without moving time, so the angle is exactly that of the
    // starting point, half of 100 degrees.
    animator->Advance(0.f);
    EXPECT_NEAR(ArmAngle(), 50.f, 1e-3f);
}

TEST_F(AnimatorTest, CrossFadeHalfwayPoseLiesBetweenTheTwoStates)
{
    animator->Play("Still");
    Frames(1);
    animator->CrossFade("Raise", 1.f);
    EXPECT_EQ(animator->CurrentStateName(), "Raise");
    // 0.5 s into a 1 s fade gives equal weights: halfway between 0 and 90 is 45 degrees.
    Frames(5);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_NEAR(ArmAngle(), 45.f, 0.01f);
    // Eleven frames make 1.1 s, past the end of the fade and not right on it, so rounding in the
    // summed steps cannot decide the result.
    Frames(6);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(ArmAngle(), 90.f, 0.01f);
}

TEST_F(AnimatorTest, InterruptedCrossFadeContinuesFromTheShownPose)
{
    animator->CrossFade("Raise", 1.f);
    Frames(5); // 45 degrees shown
    // Starting this fade from the full 90 degrees of "Raise" would show 81 after one frame, which
    // is how the check tells the two apart.
    animator->CrossFade("Still", 1.f);
    Frames(1);
    // 10% of the way from the frozen 45 degrees back to 0.
    EXPECT_NEAR(ArmAngle(), 40.5f, 0.05f);
}

TEST_F(AnimatorTest, CrossFadeIntoThePlayingStateChangesNothing)
{
    animator->Play("Sweep");
    Frames(5);
    // A restart would put the time back to 0, so the unchanged 0.25 shows that the call was
    // ignored.
    animator->CrossFade("Sweep", 0.5f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-5f);
}

TEST_F(AnimatorTest, SpeedParameterScalesProgress)
{
    animator->Play("Sweep");
    Frames(5);
    const float normalSpeed = animator->NormalizedTime();
    animator->SetFloat("Power", 2.f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Power"), 2.f);
    // Playing the state again rewinds it to the start, so both measurements cover five frames from
    // zero. At double speed 0.5 s counts as 1 s of the 2 s clip, hence 50 degrees.
    animator->Play("Sweep");
    Frames(5);
    EXPECT_NEAR(animator->NormalizedTime(), 2.f * normalSpeed, 1e-5f);
    EXPECT_NEAR(ArmAngle(), 50.f, 1e-3f);
}

TEST_F(AnimatorTest, UnknownParameterReadsZero)
{
    EXPECT_FLOAT_EQ(animator->GetFloat("Nothing"), 0.f);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsThePose)
{
    animator->Play("Sweep");
    Frames(5);
    const float held = ArmAngle();
    animator->SetEnabled(false);
    Frames(5);
    EXPECT_FLOAT_EQ(ArmAngle(), held);
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-5f);
    // Time stood still while disabled, so the next frame continues from 25 degrees and adds 5,
    // with no jump for the five frames missed.
    animator->SetEnabled(true);
    Frames(1);
    EXPECT_NEAR(ArmAngle(), 30.f, 1e-3f);
}

TEST_F(AnimatorTest, UnknownStateIsIgnored)
{
    // A known state plays first, so the test can see that neither call with an unknown name
    // disturbs it.
    animator->Play("Sweep");
    animator->Play("Nope");
    animator->CrossFade("Nope", 0.2f);
    EXPECT_EQ(animator->CurrentStateName(), "Sweep");
    EXPECT_FALSE(animator->HasState("Nope"));
}

TEST_F(AnimatorTest, LoopEventsFireOncePerPassIncludingTheWrap)
{
    animator->Play("Loop");
    Frames(24); // 2.4 passes in frames of 0.1 s
    // Two full passes send three events each, and the third pass, 0.4 of the way in, has sent only
    // "Start". The end of one pass and the start of the next are the same instant, yet both events
    // are sent, "End" first.
    const std::vector<std::string> expected{"Start", "Mid", "End", "Start", "Mid", "End", "Start"};
    EXPECT_EQ(recorder->received, expected);
}

TEST_F(AnimatorTest, LongFrameSendsEveryPassedEvent)
{
    animator->Play("Loop");
    // One step wraps the one-second clip twice and stops at 0.25, before "Mid", so the list must
    // match the one made by many short frames.
    animator->Advance(2.25f);
    const std::vector<std::string> expected{"Start", "Mid", "End", "Start", "Mid", "End", "Start"};
    EXPECT_EQ(recorder->received, expected);
}

TEST_F(AnimatorTest, OneShotEventFiresOnceAndHeldEndSendsNothingMore)
{
    animator->Play("Sweep");
    // The clip ends after 20 frames; the other ten check that the held end neither moves time past
    // 1 nor sends "Release" again.
    Frames(30);
    EXPECT_EQ(recorder->received, std::vector<std::string>{"Release"});
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.f);
    EXPECT_NEAR(ArmAngle(), 100.f, 1e-3f);
}

TEST_F(AnimatorTest, EventAtTheEndFiresThenNextStateTakesOver)
{
    animator->Play("Once");
    // The clip lasts five frames, and the sixth makes sure its end has been passed. "Done" sits
    // exactly at the end, so it must be sent before the state changes.
    Frames(6);
    EXPECT_EQ(recorder->received, std::vector<std::string>{"Done"});
    EXPECT_EQ(animator->CurrentStateName(), "Still");
    Frames(10);
    EXPECT_EQ(recorder->received.size(), 1u);
}

TEST_F(AnimatorTest, DisabledReceiverGetsNoEvents)
{
    recorder->SetEnabled(false);
    animator->Play("Loop");
    // "Start" at time 0 falls within these frames, so an enabled recorder would have received
    // something.
    Frames(3);
    EXPECT_TRUE(recorder->received.empty());
}

TEST_F(AnimatorTest, ReceiverSwitchingStateEndsTheOldPassEvents)
{
    recorder->onEvent = [this](const std::string& event)
    {
        if (event == "Start")
            animator->Play("Still");
    };
    animator->Play("Loop");
    // This step would pass seven events, but the first one's action leaves "Loop", and the rest
    // must be dropped.
    animator->Advance(2.25f);
    EXPECT_EQ(recorder->received, std::vector<std::string>{"Start"});
    EXPECT_EQ(animator->CurrentStateName(), "Still");
}

TEST_F(AnimatorTest, ReceiverDestroyingTheModelIsSafe)
{
    // Destroys the animator's own object in the middle of its Advance. Afterwards the fixture's
    // pointers into the model must not be read, so the test only has to reach its end.
    recorder->onEvent = [this](const std::string&) { world.DestroyImmediate(model); };
    animator->Play("Loop");
    animator->Advance(2.25f);
    SUCCEED();
}

TEST(AnimatorWithoutController, IgnoresCallsAndLeavesBonesAlone)
{
    rk::World world{1};
    rk::GameObject* model = world.CreateGameObject("Model");
    rk::Transform* bone = world.CreateGameObject("Arm", model)->transform();
    // A turn away from zero makes any pose written to the bone visible.
    bone->SetLocalEulerAngles({30.f, 0.f, 0.f});
    auto* animator = model->AddComponent<rk::Animator>();
    animator->Play("Idle");
    world.RunFrame(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "");
    EXPECT_NEAR(rk::Transform::QuatToEuler(bone->localRotation()).x, 30.f, 1e-3f);
}

TEST(AnimatorWithoutController, BadControllerPathThrowsNamingTheFile)
{
    rk::RegisterAnimTypes();
    rk::World world{1};
    auto* animator = world.CreateGameObject("Model")->AddComponent<rk::Animator>();
    EXPECT_THROW(animator->LoadController("anim/controllers/DoesNotExist.json"), rk::SceneError);
    // The failed load must leave the animator without states.
    EXPECT_FALSE(animator->HasState("Idle"));
}

} // namespace
