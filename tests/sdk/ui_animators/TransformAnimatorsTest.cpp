// Rotator and Scaler, and the frame-driven rotators.

#include "AnimatorWorld.h"

#include "engine/core/Time.h"
#include "sdk/ui/Mover.h"
#include "sdk/ui/Rotator.h"
#include "sdk/ui/Scaler.h"
#include "sdk/ui/SimpleRotator.h"
#include "sdk/ui/SimpleRotatorV2.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using QuorvelSDKSlim::eUpdateType;
using QuorvelSDKSlim::Rotator;
using QuorvelSDKSlim::Scaler;
using QuorvelSDKSlim::SimpleRotator;

// Whether two rotations turn the same way (a quaternion and its negation do).
void ExpectSameRotation(glm::quat i_Actual, glm::quat i_Expected)
{
    // For unit quaternions the dot product is the cosine of half the angle between them, so 1
    // means equal and the absolute value accepts the negated twin. The tolerance lets about half a
    // degree through.
    EXPECT_NEAR(std::abs(glm::dot(i_Actual, i_Expected)), 1.f, 1e-5f);
}

// Angles are in degrees, as in the animators' own rotation fields.
glm::quat Euler(float i_X, float i_Y, float i_Z)
{
    return rk::Transform::EulerToQuat({i_X, i_Y, i_Z});
}

class RotatorTest : public AnimatorWorld
{
protected:
    // A linear one-second quarter turn about the object's own z, from a start turned 90 degrees about y.
    Rotator* PlaceQuarterTurn(rk::GameObject* i_Parent = nullptr, bool i_IsLocal = true)
    {
        // The fields are set in the callback given to Place, so the start rotation is there when
        // the rotator captures it and PlayOnEnable is already set when it is enabled.
        return Place<Rotator>(
            {},
            [&](Rotator& r)
            {
                r.transform()->SetLocalRotation(Euler(0.f, 90.f, 0.f));
                r.FinalLocalRotation = {0.f, 0.f, 90.f};
                r.Duration = 1.f;
                r.Ease = rk::Ease::Linear;
                r.IsLocal = i_IsLocal;
                r.PlayOnEnable = true;
            },
            i_Parent);
    }
};

// The expected values multiply the turn on the right of the start, which means about the object's
// own axes; on the left it would be about the parent's. The second run adds its quarter turn to
// the current rotation, giving 180 degrees in all, while ResetValues goes back to the rotation
// from before the first run.
TEST_F(RotatorTest, TurnsAboutItsOwnAxesAndARestartTurnsOnFromWhereItIs)
{
    Rotator* rotator = PlaceQuarterTurn();
    const glm::quat start = Euler(0.f, 90.f, 0.f);
    Run(1.0);
    ExpectSameRotation(rotator->transform()->localRotation(), start * Euler(0.f, 0.f, 90.f));
    rotator->StartAnimation();
    Run(1.0);
    ExpectSameRotation(rotator->transform()->localRotation(), start * Euler(0.f, 0.f, 180.f));
    rotator->ResetValues();
    // The captured rotation survives the restart: this is the first start, not the 90 degree pose
    // the second run began from.
    ExpectSameRotation(rotator->transform()->localRotation(), start);
}

TEST_F(RotatorTest, ResetRestoresTheLocalOrTheWorldRotationItWokeWith)
{
    // Each round makes its own parent and rotator, so nothing carries over from the local case to
    // the world case.
    for (const bool isLocal : {true, false})
    {
        rk::GameObject* parent = world.CreateGameObject("Parent");
        Rotator* rotator = PlaceQuarterTurn(parent, isLocal);
        // Both rotations are taken before any frame runs, since the tween changes them from the
        // first frame on.
        const glm::quat local = rotator->transform()->localRotation();
        const glm::quat world = rotator->transform()->rotation();
        Run(0.5);
        // Turning the parent in mid-animation makes the local and the world rotation disagree.
        // Without it both restores would give the same pose, and a rotator that restored the wrong
        // one would still pass.
        parent->transform()->SetRotation(Euler(90.f, 0.f, 0.f));
        ResetGame();
        if (isLocal)
            ExpectSameRotation(rotator->transform()->localRotation(), local);
        else
            ExpectSameRotation(rotator->transform()->rotation(), world);
        // The reset has to end the tween as well, or the next frame would overwrite the restored
        // rotation.
        EXPECT_FALSE(rotator->Tween.IsActive());
    }
}

// One run of the scaler: which update pass drives the tween, whether it ignores the time scale,
// and how many frames of what length are played.
struct ScaleCase
{
    const char* name;
    rk::UpdateType updateType;
    bool independent;
    float timeScale;
    float frame;
    int frames;
    // Local x scale of a linear one-second scale from 1 to 3 after the frames.
    float scale;
};

class ScalerClockTable : public AnimatorWorld, public ::testing::WithParamInterface<ScaleCase>
{
};

TEST_P(ScalerClockTable, TheScaleTweenRunsInTheChosenPassAndClock)
{
    // The expected scale is 1 + 2 * t, where t is the number of seconds the tween has seen on its
    // own clock.
    const ScaleCase& c = GetParam();
    Scaler* scaler = Place<Scaler>({},
                                   [&](Scaler& s)
                                   {
                                       s.FinalScale = glm::vec3(3.f);
                                       s.Duration = 1.f;
                                       s.Ease = rk::Ease::Linear;
                                       s.UpdateType = c.updateType;
                                       s.UpdateFrameIndependant = c.independent;
                                       s.PlayOnEnable = true;
                                   });
    // The time scale changes only after the scaler is placed and playing, so the tween must pick
    // it up frame by frame.
    rk::Time::SetTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i)
        world.RunFrame(c.frame);
    EXPECT_NEAR(scaler->transform()->localScale().x, c.scale, 1e-4f);
}

// The first two cases play 64 frames of 1/128 s, half a real second. At time scale 0.5 the game
// clock sees 0.25 s, giving 1.5, and the real clock 0.5 s, giving 2. The last two play one 0.05 s
// frame: the fixed pass advances by 0.04 s, giving 1.08, and the frame pass by the full 0.05 s,
// giving 1.1.
INSTANTIATE_TEST_SUITE_P(
    Clocks, ScalerClockTable,
    ::testing::Values(ScaleCase{"GameTime", rk::UpdateType::Normal, false, 0.5f, 1.f / 128.f, 64, 1.5f},
                      ScaleCase{"RealTime", rk::UpdateType::Normal, true, 0.5f, 1.f / 128.f, 64, 2.f},
                      // One 50 ms frame holds two whole 20 ms physics steps.
                      ScaleCase{"FixedSteps", rk::UpdateType::Fixed, false, 1.f, 0.05f, 1, 1.08f},
                      ScaleCase{"FrameSteps", rk::UpdateType::Normal, false, 1.f, 0.05f, 1, 1.1f}),
    [](const auto& info) { return std::string(info.param.name); });

// The mover has the same field as the scaler but stays on game time. Half a real second at time
// scale 0.5 is a quarter of its one-second move, so x is 1; on the real clock it would be 2.
TEST_F(AnimatorWorld, OnlyTheScalerAppliesTheRealTimeSetting)
{
    QuorvelSDKSlim::Mover* mover = Place<QuorvelSDKSlim::Mover>({},
                                                                [](QuorvelSDKSlim::Mover& m)
                                                                {
                                                                    m.FinalPosition = {4.f, 0.f, 0.f};
                                                                    m.Ease = rk::Ease::Linear;
                                                                    m.UpdateFrameIndependant = true;
                                                                    m.PlayOnEnable = true;
                                                                });
    rk::Time::SetTimeScale(0.5f);
    Run(0.5);
    EXPECT_NEAR(mover->transform()->position().x, 1.f, 1e-4f);
}

// Halfway to 3 the scale is 1.5 when starting from InitialScale 0 and 2 when starting from the
// object's own scale of 1. The reset gives 1 in both rounds, so InitialScale affects only where
// the tween starts and not what is restored.
TEST_F(AnimatorWorld, ScalerStartsFromItsInitialScaleWhenAskedAndResetsToTheWokenOne)
{
    for (const bool fromInitial : {false, true})
    {
        Scaler* scaler = Place<Scaler>({},
                                       [&](Scaler& s)
                                       {
                                           s.FinalScale = glm::vec3(3.f);
                                           s.Ease = rk::Ease::Linear;
                                           s.SetInitialScaleStart = fromInitial;
                                           s.InitialScale = glm::vec3(0.f);
                                           s.PlayOnEnable = true;
                                       });
        Run(0.5);
        EXPECT_NEAR(scaler->transform()->localScale().y, fromInitial ? 1.5f : 2.f, 1e-4f);
        scaler->ResetValues();
        EXPECT_FLOAT_EQ(scaler->transform()->localScale().y, 1.f);
    }
}

// Counts the physics steps of the world.
class FixedStepCounter : public rk::Component
{
public:
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

// One way of stepping the rotator, with the length in seconds of the frames it is played with.
struct SpinCase
{
    const char* name;
    eUpdateType updateType;
    float frame;
};

class SimpleRotatorTable : public AnimatorWorld, public ::testing::WithParamInterface<SpinCase>
{
};

TEST_P(SimpleRotatorTable, TurnsBySpeedTimesRotationVectorPerSecondOfItsStep)
{
    const SpinCase& c = GetParam();
    // The counter lives in the same world as the rotator, so both see the same physics steps and
    // the expected turn can be worked out from the real count.
    auto* counter = world.CreateGameObject("Counter")->AddComponent<FixedStepCounter>();
    SimpleRotator* rotator = Place<SimpleRotator>({},
                                                  [&](SimpleRotator& r)
                                                  {
                                                      r.UpdateType = c.updateType;
                                                      // Speed multiplies the vector: 2 * 45 gives 90
                                                      // degrees per second about y.
                                                      r.Speed = 2.f;
                                                      r.RotationVector = {0.f, 45.f, 0.f};
                                                  });
    // Counting restarts here so that only the steps of the run below are included.
    counter->steps = 0;
    // A quarter second holds 12 whole physics steps (0.24 s) whatever the frame length.
    Run(0.25, c.frame);
    ASSERT_EQ(counter->steps, 12);
    // 90 degrees per second: per frame of game time, or per physics step of fixed length.
    const bool fixed = c.updateType == eUpdateType::FixedUpdate;
    // The fixed cases turn for 12 * 0.02 = 0.24 s, which is 21.6 degrees, and the frame cases for
    // 0.25 s, which is 22.5. The gap is far wider than the tolerance, so using the wrong step
    // shows.
    const float seconds = fixed ? static_cast<float>(counter->steps) * rk::Time::fixedDeltaTime() : 0.25f;
    const float degrees = glm::degrees(glm::angle(rotator->transform()->localRotation()));
    EXPECT_NEAR(degrees, 90.f * seconds, 1e-2f);
    // The total angle above is the same for any axis; this one also pins the turn to y and to its
    // positive direction.
    EXPECT_NEAR(rk::Transform::QuatToEuler(rotator->transform()->localRotation()).y, 90.f * seconds, 1e-2f);
}

// The two fixed cases differ only in frame length and must end at the same angle, while the frame
// cases check that both per-frame passes turn at the same rate.
INSTANTIATE_TEST_SUITE_P(
    Steps, SimpleRotatorTable,
    ::testing::Values(SpinCase{"EveryFrame", eUpdateType::Update, 1.f / 32.f},
                      SpinCase{"EveryLateFrame", eUpdateType::LateUpdate, 1.f / 32.f},
                      SpinCase{"FixedStepsAtSlowFrames", eUpdateType::FixedUpdate, 1.f / 32.f},
                      SpinCase{"FixedStepsAtFastFrames", eUpdateType::FixedUpdate, 1.f / 128.f}),
    [](const auto& info) { return std::string(info.param.name); });

// Speed 0.5 times 120 is 60 degrees per second about z, added up over 64 frames in one second.
TEST_F(AnimatorWorld, SimpleRotatorV2TurnsEveryFrame)
{
    SimpleRotatorV2* rotator = Place<SimpleRotatorV2>({},
                                                      [](SimpleRotatorV2& r)
                                                      {
                                                          r.Speed = 0.5f;
                                                          r.RotationVector = {0.f, 0.f, 120.f};
                                                      });
    Run(1.0, 1.f / 64.f);
    EXPECT_NEAR(rk::Transform::QuatToEuler(rotator->transform()->localRotation()).z, 60.f, 1e-2f);
}

} // namespace
