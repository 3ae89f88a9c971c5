/*
 * Runs virtual cameras in a small world and checks where the brain puts the main camera. Each test
 * sets up cameras and targets, advances whole frames of fixed length, then reads the main camera's
 * transform, so the choice of camera, blending, following and framing are all judged by the final
 * pose. Changes made between two frames show only after the next one, which is why a Frames call
 * comes before the pose is read.
 */
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Ten frames make one second, so blend and damping results can be worked out by hand.
constexpr float kFrame = 0.1f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Height (0 bottom .. 1 top) and depth at which `camera` sees `point`, through its own view axes.
glm::vec2 ScreenHeightAndDepth(const rk::Transform& camera, float fieldOfView, const glm::vec3& point)
{
    // The inverse rotation brings the point into the camera's own axes, where y is up and z is the
    // depth ahead.
    const glm::vec3 local = glm::inverse(camera.rotation()) * (point - camera.position());
    // Dividing by the tangent of half the field of view puts the screen edges at -1 and 1. With 90
    // degrees, a point 5 up and 10 ahead gives 0.5, so the height returned is 0.75.
    const float ndcY = local.y / local.z / std::tan(glm::radians(fieldOfView) * 0.5f);
    return {0.5f + 0.5f * ndcY, local.z};
}

class CameraRigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mainCamera = world.CreateGameObject("Main Camera");
        brain = mainCamera->AddComponent<rk::CameraBrain>();
    }
    // Passing false for enabled lets a test set targets, damping or a forced pose before the
    // camera first goes live.
    rk::VirtualCamera* AddCamera(const std::string& name, glm::vec3 position, int priority,
                                 bool enabled = true)
    {
        rk::GameObject* object = world.CreateGameObject(name);
        object->transform()->SetPosition(position);
        auto* camera = object->AddComponent<rk::VirtualCamera>();
        camera->priority = priority;
        camera->SetEnabled(enabled);
        return camera;
    }
    rk::Transform* AddTarget(const std::string& name, glm::vec3 position)
    {
        rk::Transform* target = world.CreateGameObject(name)->transform();
        target->SetPosition(position);
        return target;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            world.RunFrame(kFrame);
    }
    // The main camera's own position, which is what the brain produced, not that of a virtual
    // camera.
    glm::vec3 Shown() const { return mainCamera->transform()->position(); }

    rk::World world{5};
    rk::GameObject* mainCamera = nullptr;
    rk::CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, HighestPriorityEnabledCameraIsLive)
{
    AddCamera("Low", {1, 0, 0}, 10);
    auto* high = AddCamera("High", {2, 0, 0}, 20);
    // Has the highest priority of the three but is disabled, so it must not be chosen.
    AddCamera("Off", {3, 0, 0}, 30, false);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), high);
    ExpectNear(Shown(), {2, 0, 0});
}

TEST_F(CameraRigTest, MostRecentlyEnabledWinsATie)
{
    auto* first = AddCamera("First", {1, 0, 0}, 10);
    auto* second = AddCamera("Second", {2, 0, 0}, 10);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), second);
    // Off and on again makes this the latest to be enabled, so the tie now goes the other way.
    first->SetEnabled(false);
    first->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), first);
}

TEST_F(CameraRigTest, CutsWhenNoCameraWasLive)
{
    // Frames without any virtual camera must leave the main camera at the origin, and the first
    // one to appear is then shown at once.
    Frames(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    ExpectNear(Shown(), {0, 0, 0});
    AddCamera("Only", {0, 0, 10}, 10);
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(Shown(), {0, 0, 10});
}

TEST_F(CameraRigTest, SwitchBetweenLiveCamerasBlendsOverTheBlendTime)
{
    brain->defaultBlend = 1.f;
    auto* from = AddCamera("From", {0, 0, 0}, 10);
    // Makes the first camera live, since a blend needs a shown camera to start from.
    Frames(1);
    auto* to = AddCamera("To", {10, 0, 0}, 10, false);
    // Both switches happen between two frames, so the brain goes straight from one live camera to
    // the other and sees no gap.
    from->SetEnabled(false);
    to->SetEnabled(true);
    // Five frames of 0.1 s are half of the one-second blend.
    Frames(5);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), to);
    // Eased in and out, the middle of the blend is the middle of the way.
    ExpectNear(Shown(), {5, 0, 0}, 1e-3f);
    Frames(2);
    EXPECT_GT(Shown().x, 5.f);
    EXPECT_LT(Shown().x, 10.f);
    // Eleven frames have now passed, 1.1 s in all, so the blend is over even with rounding in the
    // summed time.
    Frames(4);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(Shown(), {10, 0, 0});
}

TEST_F(CameraRigTest, ZeroBlendTimeCuts)
{
    brain->defaultBlend = 0.f;
    AddCamera("From", {0, 0, 0}, 10);
    Frames(1);
    AddCamera("To", {10, 0, 0}, 20);
    Frames(1);
    ExpectNear(Shown(), {10, 0, 0});
}

TEST_F(CameraRigTest, NoLiveCameraHoldsTheLastPose)
{
    auto* only = AddCamera("Only", {4, 0, 0}, 10);
    Frames(1);
    // With nothing live the brain must keep the last pose and not fall back to the origin.
    only->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    ExpectNear(Shown(), {4, 0, 0});
}

TEST_F(CameraRigTest, ForcedPoseIsShownAndTakenOverWithoutAJump)
{
    auto* camera = AddCamera("Cam", {0, 0, 0}, 10, false);
    camera->follow = AddTarget("Target", {0, 0, 20});
    // The goal is the target's 20 minus 10, so z = 10, while the forced pose below starts at z =
    // 0.
    camera->followOffset = {0, 0, -10};
    camera->positionDamping = 1.f;
    const glm::quat turned = glm::angleAxis(glm::radians(30.f), glm::vec3(0, 1, 0));
    camera->ForceCameraPosition({0, 0, 0}, turned);
    // The forced pose must show in the camera's state at once, before it is enabled and before a
    // frame runs.
    ExpectNear(camera->State().position, {0, 0, 0});
    EXPECT_NEAR(glm::dot(camera->State().rotation, turned), 1.f, 1e-6f);
    camera->SetEnabled(true);
    Frames(1);
    // Damped from the forced point towards z = 10, not snapped there.
    EXPECT_NEAR(Shown().z, 10.f * (1.f - std::exp(-kFrame)), 1e-3f);
    // Nothing is set to look at, so the forced rotation must come through unchanged. The dot
    // product of two unit quaternions is 1 when they are equal.
    EXPECT_NEAR(glm::dot(mainCamera->transform()->rotation(), turned), 1.f, 1e-6f);
}

TEST_F(CameraRigTest, EnabledWithoutForcedPoseStartsAtItsGoal)
{
    auto* camera = AddCamera("Cam", {0, 0, 0}, 10, false);
    camera->follow = AddTarget("Target", {0, 0, 20});
    camera->followOffset = {0, 0, -10};
    camera->positionDamping = 1.f;
    camera->SetEnabled(true);
    // Same setup as the forced case but with no pose to start from, so damping must not apply on
    // the first frame and the camera is at z = 10 straight away.
    Frames(1);
    ExpectNear(Shown(), {0, 0, 10});
}

struct FollowCase
{
    const char* label;
    rk::FollowSpace space;
    float targetYaw;
    glm::vec3 expected;
};

class CameraFollow : public CameraRigTest, public ::testing::WithParamInterface<FollowCase>
{
};

// The target stands at (1, 0, 1). In world space the offset is just added, giving (1, 2, -4)
// whatever the yaw. In heading space a yaw of 90 turns (0, 2, -5) into (-5, 2, 0), giving (-4, 2,
// 1). With a yaw of 0 both spaces agree.
TEST_P(CameraFollow, OffsetIsMeasuredInItsSpace)
{
    const FollowCase& c = GetParam();
    auto* camera = AddCamera("Cam", {0, 0, 0}, 10);
    rk::Transform* target = AddTarget("Target", {1, 0, 1});
    target->SetEulerAngles({0, c.targetYaw, 0});
    camera->follow = target;
    camera->followOffset = {0, 2, -5};
    camera->followSpace = c.space;
    Frames(1);
    ExpectNear(Shown(), c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraFollow,
    ::testing::Values(FollowCase{"world", rk::FollowSpace::World, 90.f, {1, 2, -4}},
                      FollowCase{"heading", rk::FollowSpace::TargetHeading, 90.f, {-4, 2, 1}},
                      FollowCase{"heading ahead", rk::FollowSpace::TargetHeading, 0.f, {1, 2, -4}}));

class CameraFraming : public CameraRigTest, public ::testing::WithParamInterface<float>
{
};

// With separate follow and look-at targets, the position comes from the carrier and framing may
// only tilt the view until the receiver sits at the wanted height.
TEST_P(CameraFraming, LookAtTargetSitsAtTheScreenHeight)
{
    const float screenY = GetParam();
    auto* camera = AddCamera("Cam", {0, 0, 0}, 10);
    rk::Transform* carrier = AddTarget("Carrier", {0, 1, 0});
    rk::Transform* receiver = AddTarget("Receiver", {3, 0, 25});
    camera->follow = carrier;
    camera->followOffset = {0, 6, -8};
    camera->lookAt = receiver;
    camera->fieldOfView = 50.f;
    camera->framing.enabled = true;
    camera->framing.screenY = screenY;
    Frames(1);
    const glm::vec2 seen = ScreenHeightAndDepth(*mainCamera->transform(), 50.f, receiver->position());
    EXPECT_NEAR(seen.x, screenY, 1e-4f);
    // The projection divides by depth, so a point behind the camera could also give the right
    // height; this rules that out.
    EXPECT_GT(seen.y, 0.f) << "in front of the camera";
    const glm::vec3 local = glm::inverse(mainCamera->transform()->rotation()) *
                            (receiver->position() - mainCamera->transform()->position());
    EXPECT_NEAR(local.x, 0.f, 1e-4f) << "horizontally centred";
}

// With a follow target and nothing to look at, framing keeps the rotation and moves the camera
// instead.
TEST_P(CameraFraming, FollowedTargetSitsAtTheScreenHeightAtTheFramingDistance)
{
    const float screenY = GetParam();
    auto* camera = AddCamera("Cam", {0, 0, 0}, 10);
    rk::Transform* ball = AddTarget("Ball", {2, 3, 30});
    // Supplies the rotation that framing has to keep, tilted and turned so that the axes of the
    // view differ from those of the world.
    camera->ForceCameraPosition({0, 10, 0}, rk::Transform::EulerToQuat({20, 10, 0}));
    camera->follow = ball;
    camera->framing.enabled = true;
    camera->framing.screenY = screenY;
    camera->framing.cameraDistance = 12.f;
    Frames(1);
    const glm::vec2 seen =
        ScreenHeightAndDepth(*mainCamera->transform(), camera->fieldOfView, ball->position());
    EXPECT_NEAR(seen.x, screenY, 1e-4f);
    // The framing distance is depth along the view axis, not the straight line to the ball, which
    // is longer when the ball is off centre.
    EXPECT_NEAR(seen.y, 12.f, 1e-3f);
    // The ball flies on; the camera keeps it framed the same way.
    ball->SetPosition({2, 8, 45});
    Frames(1);
    EXPECT_NEAR(ScreenHeightAndDepth(*mainCamera->transform(), camera->fieldOfView, ball->position()).x,
                screenY, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Heights, CameraFraming, ::testing::Values(0.2f, 0.5f, 0.8f));

TEST_F(CameraRigTest, FramingOffAimsAtTheCentre)
{
    auto* camera = AddCamera("Cam", {0, 5, 0}, 10);
    rk::Transform* target = AddTarget("Target", {0, 0, 10});
    camera->lookAt = target;
    // Set while framing is left off, so the value must have no effect.
    camera->framing.screenY = 0.9f;
    Frames(1);
    // A centred target has a local height of 0, so the result is 0.5 whatever field of view is
    // passed.
    EXPECT_NEAR(ScreenHeightAndDepth(*mainCamera->transform(), 60.f, target->position()).x, 0.5f, 1e-4f);
}

TEST_F(CameraRigTest, DestroyedTargetsLeaveTheCameraWhereItIs)
{
    auto* camera = AddCamera("Cam", {0, 0, 0}, 10);
    rk::Transform* target = AddTarget("Target", {0, 0, 20});
    camera->follow = target;
    camera->lookAt = target;
    camera->followOffset = {0, 0, -10};
    Frames(1);
    // Follow and look-at still refer to the destroyed target, so the next frame must cope with
    // that and keep z = 20 - 10 = 10.
    world.DestroyImmediate(target->gameObject());
    Frames(1);
    ExpectNear(Shown(), {0, 0, 10});
}

TEST_F(CameraRigTest, DestroyedLiveCameraHandsOverToTheNextOne)
{
    AddCamera("Low", {1, 0, 0}, 10);
    auto* high = AddCamera("High", {2, 0, 0}, 20);
    // Blending is off so that the handover is complete after a single frame.
    brain->defaultBlend = 0.f;
    Frames(1);
    world.DestroyImmediate(high->gameObject());
    Frames(1);
    ExpectNear(Shown(), {1, 0, 0});
}

} // namespace
