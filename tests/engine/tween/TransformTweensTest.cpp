/*
 * Checks the transform tweens by animating one cube and comparing its pose with worked-out values
 * partway through and at the end. SetUp makes the cube, the tests start tweens on it, and Run or
 * Step moves time on. Moves, scales and rotations are compared at exact times, whereas punches and
 * shakes are sampled frame by frame and held to bounds. The last tests cover null transforms and
 * destroyed objects.
 */
#include "TweenWorldFixture.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace rk::test
{
namespace
{

// One transform to animate, with helpers to compare poses.
class TransformTweensTest : public TweenWorldFixture
{
protected:
    void SetUp() override { cube = MakeObject("Cube")->transform(); }

    static void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f)
    {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    // Same orientation, whichever sign the quaternions carry.
    static void ExpectSameRotation(glm::quat a, glm::quat b, float tolerance = 1e-4f)
    {
        // A quaternion and its negation describe the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f, tolerance);
    }

    // Local positions sampled every frame while a tween runs for `seconds`.
    std::vector<glm::vec3> SamplePositions(double seconds)
    {
        std::vector<glm::vec3> samples;
        // The cast rounds down, so pass a whole number of frames to cover the full time.
        const auto frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i)
        {
            // Steps before sampling, so the starting pose is left out and the last sample is the
            // pose at the end.
            Step();
            samples.push_back(cube->localPosition());
        }
        return samples;
    }

    Transform* cube = nullptr;
};

TEST_F(TransformTweensTest, MoveAndSingleAxisMovesCombine)
{
    cube->SetPosition({1.f, 2.f, 3.f});
    // Each tween writes only its own axis, so the two can overlap. At 0.5 s x is halfway from 1 to
    // 5, y has already arrived at 0, and z is untouched.
    TransformTweens::MoveX(cube, 5.f, 1.f).SetEase(Ease::Linear);
    TransformTweens::MoveY(cube, 0.f, 0.5f).SetEase(Ease::Linear);
    Run(0.5);
    ExpectNear(cube->position(), {3.f, 0.f, 3.f});
    Run(0.5);
    ExpectNear(cube->position(), {5.f, 0.f, 3.f});
}

TEST_F(TransformTweensTest, LocalMoveFollowsTheParent)
{
    Transform* parent = MakeObject("Parent")->transform();
    parent->SetPosition({10.f, 0.f, 0.f});
    // With false the cube keeps its local pose, so its local position stays at the origin under
    // the parent.
    cube->SetParent(parent, false);
    TransformTweens::LocalMove(cube, {0.f, 0.f, 4.f}, 1.f);
    Run(1.0);
    ExpectNear(cube->localPosition(), {0.f, 0.f, 4.f});
    ExpectNear(cube->position(), {10.f, 0.f, 4.f});
}

TEST_F(TransformTweensTest, ScaleUniformAndRelative)
{
    TransformTweens::Scale(cube, 2.f, 0.5f);
    Run(0.5);
    ExpectNear(cube->localScale(), glm::vec3(2.f));
    // Relative to the 2 left by the first tween, so y ends at 3 while x and z stay at 2.
    TransformTweens::ScaleY(cube, 1.f, 0.5f).SetRelative();
    Run(0.5);
    ExpectNear(cube->localScale(), {2.f, 3.f, 2.f});
}

TEST_F(TransformTweensTest, LocalAxisAddTurnsAFullCircleAboutTheObjectsOwnAxis)
{
    cube->SetLocalEulerAngles({0.f, 0.f, 90.f});
    const glm::quat start = cube->localRotation();
    TransformTweens::LocalRotate(cube, {0.f, 360.f, 0.f}, 1.f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear);
    Run(0.5);
    // Multiplying on the right turns about the cube's own y axis, which the 90 degree roll has
    // tilted away from the parent's.
    ExpectSameRotation(cube->localRotation(), start * Transform::EulerToQuat({0.f, 180.f, 0.f}));
    Run(0.5);
    // A full turn ends where it started, so only the halfway check shows that the cube turned at
    // all.
    ExpectSameRotation(cube->localRotation(), start);
}

TEST_F(TransformTweensTest, LocalAxisAddLoopsForeverAsARotator)
{
    TweenHandle spin = TransformTweens::LocalRotate(cube, {0.f, 90.f, 0.f}, 1.f, RotateMode::LocalAxisAdd);
    spin.SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    // Two and a half cycles of 90 degrees make 225; each cycle must build on the last instead of
    // starting over.
    Run(2.5);
    ExpectSameRotation(cube->localRotation(), Transform::EulerToQuat({0.f, 225.f, 0.f}));
}

TEST_F(TransformTweensTest, FastRotationTakesTheShortWayToTheEnd)
{
    cube->SetEulerAngles({0.f, 350.f, 0.f});
    // From 350 to 10 degrees the short way is 20 degrees through 0. Plain interpolation of the
    // angles would pass through 180 at the halfway point.
    TransformTweens::Rotate(cube, {0.f, 10.f, 0.f}, 1.f).SetEase(Ease::Linear);
    Run(0.5);
    ExpectSameRotation(cube->rotation(), Transform::EulerToQuat({0.f, 0.f, 0.f}));
    Run(0.5);
    ExpectSameRotation(cube->rotation(), Transform::EulerToQuat({0.f, 10.f, 0.f}));
}

TEST_F(TransformTweensTest, FastBeyond360TurnsTheWholeWay)
{
    TransformTweens::Rotate(cube, {0.f, 450.f, 0.f}, 1.f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    // Half of 450 is 225 degrees. The short way would turn only 90 in total and show 45 here.
    Run(0.5);
    ExpectSameRotation(cube->rotation(), Transform::EulerToQuat({0.f, 225.f, 0.f}));
}

TEST_F(TransformTweensTest, LookAtEndsFacingThePoint)
{
    cube->SetPosition({0.f, 0.f, 0.f});
    TransformTweens::LookAt(cube, {5.f, 0.f, 0.f}, 0.25f);
    Run(0.25);
    ExpectNear(cube->forward(), {1.f, 0.f, 0.f});
}

TEST_F(TransformTweensTest, PunchScaleOvershootsBothWaysAndReturnsToTheStart)
{
    cube->SetLocalScale(glm::vec3(1.5f));
    TransformTweens::PunchScale(cube, glm::vec3(0.5f), 0.5f, 5, 1.f).SetEase(Ease::Linear);
    float highest = 0.f;
    float lowest = 10.f;
    // Samples every frame, because the peaks of the swing fall between any few fixed times.
    for (int i = 0; i < 64; ++i)
    {
        Step();
        highest = std::max(highest, cube->localScale().x);
        lowest = std::min(lowest, cube->localScale().x);
    }
    // The first swing reaches nearly the full punch, 1.5 + 0.5. The tolerance allows for decay and
    // for a peak that falls between frames.
    EXPECT_NEAR(highest, 2.f, 0.05f);
    EXPECT_LT(lowest, 1.5f);
    ExpectNear(cube->localScale(), glm::vec3(1.5f));
}

TEST_F(TransformTweensTest, PunchWithoutElasticityNeverGoesBehindTheStart)
{
    // The last argument is the elasticity; at 0 the swings return to the start without crossing
    // it.
    TransformTweens::PunchPosition(cube, {0.f, 1.f, 0.f}, 1.f, 10, 0.f);
    for (const glm::vec3& p : SamplePositions(1.0))
        EXPECT_GE(p.y, -1e-5f);
    ExpectNear(cube->localPosition(), glm::vec3(0.f));
}

TEST_F(TransformTweensTest, PunchRotationReturnsToTheStartRotation)
{
    cube->SetLocalEulerAngles({0.f, 30.f, 0.f});
    const glm::quat start = cube->localRotation();
    TransformTweens::PunchRotation(cube, {0.f, 0.f, 20.f}, 0.5f);
    Run(0.25);
    // Proves that the rotation has moved by mid-punch; otherwise the final check would pass for a
    // tween that does nothing.
    EXPECT_LT(std::abs(glm::dot(cube->localRotation(), start)), 1.f - 1e-6f);
    Run(0.25);
    ExpectSameRotation(cube->localRotation(), start);
}

TEST_F(TransformTweensTest, ShakeStaysWithinItsStrengthMovesAndReturns)
{
    cube->SetLocalPosition({0.f, 3.f, 0.f});
    TransformTweens::ShakePosition(cube, 1.f, 0.25f, 30, 90.f, true);
    float farthest = 0.f;
    for (const glm::vec3& p : SamplePositions(1.0))
    {
        const glm::vec3 offset = p - glm::vec3(0.f, 3.f, 0.f);
        farthest = std::max(farthest, glm::length(offset));
        // The strength limits each axis separately. A diagonal offset may be longer than 0.25, so
        // the length is not checked against it.
        EXPECT_LE(std::abs(offset.x), 0.25f + 1e-5f);
        EXPECT_LE(std::abs(offset.y), 0.25f + 1e-5f);
        EXPECT_LE(std::abs(offset.z), 0.25f + 1e-5f);
    }
    // Guards against a shake that stays within bounds by barely moving.
    EXPECT_GT(farthest, 0.1f);
    ExpectNear(cube->localPosition(), {0.f, 3.f, 0.f});
}

TEST_F(TransformTweensTest, ShakeIsRepeatableForOneSeedAndDiffersForAnother)
{
    auto shakeWithSeed = [this](std::uint32_t seed)
    {
        // Seeds before the tween is created, so every random draw it makes comes after the seed.
        // The position is reset as well, so all runs start alike.
        Random::InitState(seed);
        cube->SetLocalPosition(glm::vec3(0.f));
        TransformTweens::ShakePosition(cube, 0.5f, 1.f, 10, 90.f, false);
        // Samples the whole 0.5 s shake, so it is over before the next run starts on the same
        // cube.
        return SamplePositions(0.5);
    };
    const std::vector<glm::vec3> first = shakeWithSeed(11);
    const std::vector<glm::vec3> again = shakeWithSeed(11);
    const std::vector<glm::vec3> other = shakeWithSeed(12);
    // Exact equality is intended: the same seed must repeat every sample bit for bit.
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(TransformTweensTest, ShakeWithAnAxisStrengthMovesOnlyThatAxis)
{
    TransformTweens::ShakeRotation(cube, 0.5f, {0.f, 0.f, 15.f});
    bool turned = false;
    for (int i = 0; i < 64; ++i)
    {
        Step();
        const glm::vec3 euler = cube->localEulerAngles();
        // Euler angles may come back as 359 instead of -1; the remainder folds them into -180 to
        // 180 so that small turns compare as small.
        turned = turned || std::abs(std::remainder(euler.z, 360.f)) > 1.f;
        EXPECT_NEAR(std::remainder(euler.x, 360.f), 0.f, 1e-3f);
        EXPECT_NEAR(std::remainder(euler.y, 360.f), 0.f, 1e-3f);
    }
    EXPECT_TRUE(turned);
    // The glm constructor takes w first, so this is the identity rotation the cube started with.
    ExpectSameRotation(cube->localRotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
}

TEST_F(TransformTweensTest, NullTransformGivesAnEmptyHandle)
{
    EXPECT_FALSE(TransformTweens::Move(nullptr, glm::vec3(1.f), 1.f).IsActive());
    EXPECT_FALSE(TransformTweens::ShakeScale(nullptr, 1.f, glm::vec3(1.f)).IsActive());
    // The handles being empty is not enough; no tween may have been registered either.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TransformTweensTest, DestroyingTheObjectKillsItsTransformTweens)
{
    // Fetched up front, because the cube pointer must not be used once its object is destroyed.
    GameObject* owner = cube->gameObject();
    int kills = 0;
    TransformTweens::PunchScale(cube, glm::vec3(1.f), 1.f).OnKill([&] { ++kills; });
    TransformTweens::ShakePosition(cube, 1.f).OnKill([&] { ++kills; });
    Run(0.25);
    Object::DestroyImmediate(owner);
    // The counts are read after one more frame, by which time both tweens must be gone with their
    // kill callbacks run once each.
    Step();
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

} // namespace
} // namespace rk::test
