/*
 * Checks how rigid bodies move by building a small scene, letting simulated time pass and
 * comparing transforms and velocities with numbers worked out by hand. Time passes in frames,
 * where 60 frames hold 50 physics steps, or directly in fixed steps of 0.02 s when a test needs an
 * exact count. Changes to a body or its transform are made between steps, and the tests pin down
 * which act at once and which wait for the next step. Floors start with their top at y = 0, so a
 * ball of radius 0.5 rests at 0.5.
 */
#include "PhysicsFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

#include <glm/gtc/quaternion.hpp>

namespace rk::test
{
namespace
{

using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, FallsUnderGravityByTheDistanceOfTheStepsRun)
{
    Rigidbody* ball = Ball("Ball", {0.f, 100.f, 0.f});
    const std::uint64_t before = physics().stepCount();
    RunFrames(60);
    const double steps = static_cast<double>(physics().stepCount() - before);
    const double dt = world.time().fixedDeltaTime;
    // One semi-implicit Euler step per fixed step: v grows by g dt, then x moves by v dt.
    const double expected = 9.81 * dt * dt * steps * (steps + 1.0) / 2.0;
    // At 0.02 s a step, 50 steps make the expected drop 9.81 * 0.0004 * 1275 = 5.003. The
    // continuous formula gives 4.905, which the tolerance below rejects. There is no drag term, so
    // the ball must start without drag.
    EXPECT_EQ(steps, 50.0);
    EXPECT_NEAR(100.0 - ball->transform()->position().y, expected, 1e-3);
    EXPECT_NEAR(ball->velocity().y, -9.81 * dt * steps, 1e-3);
}

TEST_F(RigidbodyTest, BodiesWithoutGravityOrKinematicStayWhereTheyAre)
{
    Rigidbody* floating = Ball("Floating", {0.f, 5.f, 0.f});
    floating->SetUseGravity(false);
    Rigidbody* held = Ball("Held", {3.f, 5.f, 0.f});
    held->SetIsKinematic(true);
    RunFrames(30);
    EXPECT_FLOAT_EQ(floating->transform()->position().y, 5.f);
    EXPECT_FLOAT_EQ(held->transform()->position().y, 5.f);
}

TEST_F(RigidbodyTest, FreeBodyComesToRestOnAStaticBox)
{
    StaticBox("Floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    Rigidbody* ball = Ball("Ball", {0.f, 3.f, 0.f});
    RunFrames(240);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
    EXPECT_LT(glm::length(ball->velocity()), 0.05f);
}

TEST_F(RigidbodyTest, ObjectScaleAppliesToTheShape)
{
    StaticBox("Floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    Rigidbody* ball = Ball("Ball", {0.f, 3.f, 0.f});
    ball->transform()->SetLocalScale(glm::vec3(2.f));
    GameObject* capsuleObject = world.CreateGameObject("Capsule");
    capsuleObject->transform()->SetPosition({5.f, 3.f, 0.f});
    // Only Y is stretched. The unscaled capsule reaches 1 above and below its centre, so standing
    // upright its centre must settle at 1 * 1.5 = 1.5.
    capsuleObject->transform()->SetLocalScale({1.f, 1.5f, 1.f});
    capsuleObject->AddComponent<CapsuleCollider>();
    Rigidbody* capsule = capsuleObject->AddComponent<Rigidbody>();
    // A capsule balanced on its end could topple and come to rest at its radius, so rotation is
    // locked to keep the half height measurable.
    capsule->SetConstraints(RigidbodyConstraints::FreezeRotation);
    RunFrames(240);
    EXPECT_NEAR(ball->transform()->position().y, 1.f, 0.05f);
    EXPECT_NEAR(capsule->transform()->position().y, 1.5f, 0.05f);
}

TEST_F(RigidbodyTest, ScaleChangedAfterCreationRebuildsTheShape)
{
    StaticBox("Floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    Rigidbody* ball = Ball("Ball", {0.f, 0.5f, 0.f});
    RunFrames(30);
    // The body has already been simulated with radius 0.5, so the new scale must reach a live
    // shape: 0.5 * 3 = 1.5.
    ball->transform()->SetLocalScale(glm::vec3(3.f));
    // Grown in place at 0.5, the ball would reach a whole unit into the floor; at 2 its underside
    // starts 0.5 above it.
    ball->transform()->SetPosition({0.f, 2.f, 0.f});
    RunFrames(180);
    EXPECT_NEAR(ball->transform()->position().y, 1.5f, 0.05f);
}

struct ForceCase
{
    const char* name;
    ForceMode mode;
    glm::vec3 input;
    glm::vec3 velocityAfterOneStep;
};

class ForceModeTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase>
{
};

TEST_P(ForceModeTest, ChangesVelocityAsTheModeSays)
{
    const ForceCase& c = GetParam();
    Rigidbody* body = Ball("Body", {0.f, 0.f, 0.f});
    body->SetUseGravity(false);
    // A mass other than 1 separates the modes. An impulse of 10 gives 10 / 2 = 5 and a force of
    // 100 gives 100 / 2 * 0.02 = 1, while a velocity change of 3 stays 3 and an acceleration of 50
    // gives 50 * 0.02 = 1, whatever the mass.
    body->SetMass(2.f);
    body->SetAngularDrag(0.f);
    body->AddForce(c.input, c.mode);
    RunSteps(1);
    const glm::vec3 v = body->velocity();
    EXPECT_NEAR(v.x, c.velocityAfterOneStep.x, 1e-4f);
    EXPECT_NEAR(v.y, c.velocityAfterOneStep.y, 1e-4f);
    EXPECT_NEAR(v.z, c.velocityAfterOneStep.z, 1e-4f);
}

// Mass 2, one step of 0.02 s.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Impulse", ForceMode::Impulse, {10, 0, 0}, {5, 0, 0}},
                      ForceCase{"VelocityChange", ForceMode::VelocityChange, {0, 3, 0}, {0, 3, 0}},
                      ForceCase{"Force", ForceMode::Force, {0, 0, 100}, {0, 0, 1}},
                      ForceCase{"Acceleration", ForceMode::Acceleration, {50, 0, 0}, {1, 0, 0}}),
    [](const ::testing::TestParamInfo<ForceCase>& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, ContinuousForceActsForOneStepOnly)
{
    Rigidbody* body = Ball("Body", {0.f, 0.f, 0.f});
    body->SetUseGravity(false);
    // Without a mode the push counts as a force, here on a mass of 1: 10 * 0.02 = 0.2. Were it
    // kept after the first step, five steps would add up to 1.
    body->AddForce({10.f, 0.f, 0.f});
    RunSteps(5);
    EXPECT_NEAR(body->velocity().x, 10.f * 0.02f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresForcesAndVelocity)
{
    Rigidbody* body = KinematicBox("Body", {0.f, 0.f, 0.f}, glm::vec3(1.f));
    body->AddForce({0.f, 100.f, 0.f}, ForceMode::Impulse);
    body->SetVelocity({5.f, 0.f, 0.f});
    RunSteps(3);
    EXPECT_EQ(body->transform()->position(), glm::vec3(0.f));
}

TEST_F(RigidbodyTest, ImpulseThenGravityMatchesAThrow)
{
    Rigidbody* ball = Ball("Ball", {0.f, 10.f, 0.f});
    ball->SetIsKinematic(true);
    RunSteps(2);
    // No step runs between the switch back to a free body and the impulse, so the body must accept
    // impulses again at once.
    ball->SetIsKinematic(false);
    ball->AddForce((glm::vec3(0.f, 0.f, 1.f) + glm::vec3(0.f, 0.15f, 0.f)) * 60.f, ForceMode::Impulse);
    // Read before a step runs, because an impulse changes the velocity immediately: 60 along Z and
    // 60 * 0.15 = 9 along Y.
    EXPECT_NEAR(ball->velocity().z, 60.f, 1e-4f);
    EXPECT_NEAR(ball->velocity().y, 9.f, 1e-4f);
    RunSteps(1);
    EXPECT_GT(ball->transform()->position().z, 1.f);
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove)
{
    Rigidbody* body = Ball("Body", {0.f, 5.f, 0.f});
    body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body->SetVelocity({1.f, 0.f, 0.f});
    body->AddTorque({0.f, 10.f, 0.f}, ForceMode::Impulse);
    RunFrames(30);
    EXPECT_FLOAT_EQ(body->transform()->position().y, 5.f);
    EXPECT_GT(body->transform()->position().x, 0.4f);
    EXPECT_LT(glm::length(body->angularVelocity()), 1e-6f);
}

TEST_F(RigidbodyTest, DragSlowsAFreeBody)
{
    Rigidbody* plain = Ball("Plain", {0.f, 0.f, 0.f});
    Rigidbody* dragged = Ball("Dragged", {0.f, 0.f, 10.f});
    for (Rigidbody* body : {plain, dragged})
    {
        body->SetUseGravity(false);
        body->SetVelocity({4.f, 0.f, 0.f});
    }
    dragged->SetDrag(2.f);
    RunSteps(10);
    EXPECT_NEAR(plain->velocity().x, 4.f, 1e-4f);
    // Drag scales the velocity by 1 - 2 * 0.02 = 0.96 in each step, so ten steps leave 4 * 0.665 =
    // 2.659. Exponential decay would leave 2.681, which the tolerance rejects.
    EXPECT_NEAR(dragged->velocity().x, 4.f * std::pow(1.f - 2.f * 0.02f, 10.f), 1e-3f);
}

TEST_F(RigidbodyTest, MovePositionWaitsForTheNextStep)
{
    Rigidbody* body = KinematicBox("Mover", {0.f, 0.f, 0.f}, glm::vec3(1.f));
    body->MovePosition({2.f, 0.f, 0.f});
    body->MoveRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f)));
    // The requests are held back until a step runs, so the transform still shows the old place.
    EXPECT_EQ(body->transform()->position(), glm::vec3(0.f));
    RunSteps(1);
    EXPECT_EQ(body->transform()->position(), glm::vec3(2.f, 0.f, 0.f));
    EXPECT_NEAR(glm::dot(body->transform()->forward(), glm::vec3(1.f, 0.f, 0.f)), 1.f, 1e-5f);
}

TEST_F(RigidbodyTest, KinematicMovePositionPushesAFreeBody)
{
    StaticBox("Floor", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
    Rigidbody* ball = Ball("Ball", {0.f, 0.5f, 0.f});
    Rigidbody* pusher = KinematicBox("Pusher", {-2.f, 0.5f, 0.f}, glm::vec3(1.f));
    RunFrames(10);
    for (int step = 0; step < 60; ++step)
    {
        // The target builds on the current position, which changes only in a step, so each move
        // needs its own step: 60 * 0.05 = 3 takes the pusher from -2 to 1.
        pusher->MovePosition(pusher->transform()->position() + glm::vec3(0.05f, 0.f, 0.f));
        RunSteps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1.f, 1e-4f);
    // The ball is ahead of the pusher's front face, never inside it.
    EXPECT_GT(ball->transform()->position().x, pusher->transform()->position().x + 0.9f);
    EXPECT_GT(ball->velocity().x, 0.f);
}

TEST_F(RigidbodyTest, MovingAStaticColliderDrivesItAsKinematic)
{
    BoxCollider* floor = StaticBox("Floor", {0.f, -0.5f, 0.f}, {10.f, 1.f, 10.f});
    Rigidbody* ball = Ball("Ball", {0.f, 0.5f, 0.f});
    RunFrames(30);
    for (int step = 0; step < 30; ++step)
    {
        // Only the transform is moved, as the floor has no Rigidbody. Moves of 0.05 are small
        // beside the ball's radius, so the contact can carry it up by 30 * 0.05 = 1.5.
        floor->transform()->Translate({0.f, 0.05f, 0.f}, Space::World);
        RunSteps(1);
    }
    EXPECT_NEAR(ball->transform()->position().y, 0.5f + 1.5f, 0.1f);
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsAFreeBody)
{
    Rigidbody* ball = Ball("Ball", {0.f, 0.f, 0.f});
    ball->SetUseGravity(false);
    ball->SetVelocity({1.f, 0.f, 0.f});
    RunSteps(1);
    ball->transform()->SetPosition({10.f, 0.f, 0.f});
    RunSteps(1);
    // The step starts from the new place and adds 1 * 0.02. The jump itself must not count as
    // motion, or the velocity would come out near 499.
    EXPECT_NEAR(ball->transform()->position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(ball->velocity().x, 1.f, 1e-5f);
}

TEST_F(RigidbodyTest, SleepStopsAndWakeUpResumes)
{
    Rigidbody* ball = Ball("Ball", {0.f, 10.f, 0.f});
    RunSteps(1);
    // Called while the ball is falling in mid-air, so it is the call and not a lack of motion that
    // puts it to sleep.
    ball->Sleep();
    EXPECT_TRUE(ball->IsSleeping());
    const float y = ball->transform()->position().y;
    RunSteps(5);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, y);
    ball->WakeUp();
    RunSteps(5);
    EXPECT_FALSE(ball->IsSleeping());
    EXPECT_LT(ball->transform()->position().y, y);
}

TEST_F(RigidbodyTest, DisabledBodyLeavesTheWorldAndItsColliderTurnsStatic)
{
    Rigidbody* ball = Ball("Ball", {0.f, 10.f, 0.f});
    const int objects = physics().objectCount();
    ball->SetEnabled(false);
    // The collider stays in the world as a static object of its own, so the count does not change.
    EXPECT_EQ(physics().objectCount(), objects);
    EXPECT_EQ(ball->GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
    RunSteps(5);
    EXPECT_FLOAT_EQ(ball->transform()->position().y, 10.f);
    ball->SetEnabled(true);
    EXPECT_EQ(ball->GetComponent<SphereCollider>()->attachedRigidbody(), ball);
    RunSteps(5);
    EXPECT_LT(ball->transform()->position().y, 10.f);
    ball->gameObject()->SetActive(false);
    // Deactivating the object takes its collider out as well, so now the count drops.
    EXPECT_EQ(physics().objectCount(), objects - 1);
}

TEST_F(RigidbodyTest, ChildColliderMovesWithTheParentBody)
{
    StaticBox("Floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    GameObject* root = world.CreateGameObject("Body");
    root->transform()->SetPosition({0.f, 3.f, 0.f});
    Rigidbody* body = root->AddComponent<Rigidbody>();
    // Free to turn, the body could roll over its off-centre sphere. Held upright, the root rests 1
    // + 0.5 = 1.5 above the floor.
    body->SetConstraints(RigidbodyConstraints::FreezeRotation);
    GameObject* foot = world.CreateGameObject("Foot", root);
    foot->transform()->SetLocalPosition({0.f, -1.f, 0.f});
    auto* sphere = foot->AddComponent<SphereCollider>();
    EXPECT_EQ(sphere->attachedRigidbody(), body);
    RunFrames(240);
    EXPECT_NEAR(root->transform()->position().y, 1.5f, 0.05f);
}

TEST_F(RigidbodyTest, GravityCanBeChanged)
{
    Physics::SetGravity({0.f, 0.f, 0.f});
    Rigidbody* ball = Ball("Ball", {0.f, 0.f, 0.f});
    RunSteps(5);
    EXPECT_EQ(ball->transform()->position(), glm::vec3(0.f));
    // The ball already exists, so the new gravity has to reach bodies made earlier. Five steps
    // along X give 0.0004 * 15 = 0.006.
    Physics::SetGravity({1.f, 0.f, 0.f});
    RunSteps(5);
    EXPECT_GT(ball->transform()->position().x, 0.f);
}

// A kinematic body carrying only a trigger is kept out of Bullet's world; its velocity follows its moves.
TEST_F(RigidbodyTest, AKinematicTriggerCarrierReportsTheVelocityOfItsMovesAndZeroOnceItStops)
{
    GameObject* enemy = world.CreateGameObject("Enemy");
    enemy->AddComponent<BoxCollider>()->isTrigger = true;
    Rigidbody* body = enemy->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    RunSteps(2);
    EXPECT_EQ(body->velocity(), glm::vec3(0.f));
    for (int step = 1; step <= 3; ++step)
    {
        // Targets are absolute and 0.1 apart, so each step reports 0.1 / 0.02 = 5.
        body->MovePosition({0.1f * static_cast<float>(step), 0.f, 0.f});
        RunSteps(1);
        EXPECT_NEAR(body->velocity().x, 0.1f / Time::fixedDeltaTime(), 1e-3f);
    }
    RunSteps(1);
    EXPECT_EQ(body->velocity(), glm::vec3(0.f));
    RunSteps(3);
    EXPECT_EQ(body->velocity(), glm::vec3(0.f));
}

} // namespace
} // namespace rk::test
