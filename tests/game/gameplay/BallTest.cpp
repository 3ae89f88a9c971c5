/*
 * Checks a thrown ball from release to the end of the level: its flight, the search for a catch
 * zone ahead, steering, falling out, lying on the ground and crossing the finish. The fixture
 * prepares two level templates, a level manager and the steer speed, and ThrownBall makes a ball
 * and releases it at once. Tests then advance simulated time with Frames or Seconds and read the
 * ball, the level manager and the game state. Tests that expect a failure or a completion call
 * StartPlaying first, because a fall outside play leaves the game state alone.
 */
#include "GameplayFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace gameplay_test
{
namespace
{

using QuorvelSDKSlim::GameManagerV1::eGameState;

class BallTest : public GameplayFixture
{
protected:
    BallTest()
    {
        UseTemplates({Template(LevelDocument("Level0", {{0, 0, 60}})),
                      Template(LevelDocument("Level1", {{0, 0, 60}}))});
        levelManager = MakeLevelManager(MakeStartPlayer({0, 0, -100}));
        config->Player.BallSteerSpeed = 2.f;
    }

    // A static box at `position`; a trigger on the zone layer when `trigger`.
    rk::GameObject* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                        bool trigger, int layer = 0)
    {
        // Built inactive so that layer, place, size and trigger flag are all set before the box
        // becomes active. The layer comes from its own argument, 0 by default; `trigger` does not
        // change it.
        rk::GameObject* object = Inactive(name);
        object->layer = layer;
        object->transform()->SetPosition(position);
        auto* box = object->AddComponent<rk::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        object->SetActive(true);
        return object;
    }

    // The direction is not normalised, so its length sets the speed: sixty times the direction
    // plus nine up. {0, 0, 1} leaves at 60 forward and 9 up, while {0, -0.15, 0} gives -9 + 9 = 0,
    // a ball that is simply let go.
    BallManager* ThrownBall(const glm::vec3& from, const glm::vec3& direction)
    {
        BallManager* ball = MakeBall(from, kBallLayer);
        ball->Mask = 1 << kZoneLayer;
        ball->ReleaseBall(direction);
        return ball;
    }

    LevelManager* levelManager = nullptr;
};

TEST_F(BallTest, ThrowLeavesWithSixtyTimesForwardPlusNineUp)
{
    BallManager* ball = ThrownBall({0, 10, 0}, {0, 0, 1});
    EXPECT_TRUE(ball->IsThrowed);
    EXPECT_FALSE(ball->RB->isKinematic());
    EXPECT_TRUE(ball->RB->useGravity());

    Frames(2);

    // One or two steps of gravity have acted on the upward part by now.
    const glm::vec3 velocity = ball->RB->velocity();
    EXPECT_NEAR(velocity.z, 60.f, 1e-3f);
    EXPECT_NEAR(velocity.x, 0.f, 1e-3f);
    // The tolerance is two steps of gravity, 2 x 9.81 x 0.02 = 0.39, plus a small margin. The
    // strict check below it needs at least one step to have acted.
    EXPECT_NEAR(velocity.y, 9.f, 2.f * 9.81f * 0.02f + 1e-3f);
    EXPECT_LT(velocity.y, 9.f);
}

TEST_F(BallTest, GravityBringsTheThrowBackToItsHeightAtTheBallisticRange)
{
    BallManager* ball = ThrownBall({0, 0, 0}, {0, 0, 1});
    // Negative means not landed yet. If the ball never comes down within the 240 frames, the value
    // stays -1 and the range check fails.
    float landedZ = -1.f;
    for (int frame = 0; frame < 240 && landedZ < 0.f; ++frame)
    {
        Frames(1);
        // The ball starts at height zero, so height alone could match at the throw; it must also
        // be moving down.
        if (ball->RB->velocity().y < 0.f && ball->transform()->position().y <= 0.f)
            landedZ = ball->transform()->position().z;
    }

    // Up and down again at 9 units per second takes 18 / 9.81 = 1.83 s, which at 60 forward gives
    // about 110 units. The allowed error is 3 units, or 0.05 s of flight.
    const float flightTime = 2.f * 9.f / 9.81f;
    EXPECT_NEAR(landedZ, 60.f * flightTime, 60.f * 0.05f);
}

struct PredictionCase
{
    const char* name;
    float zoneDistance;
    int zoneLayer;
    bool expectTarget;
};

class BallPrediction : public BallTest, public ::testing::WithParamInterface<PredictionCase>
{
};

TEST_P(BallPrediction, RayAlongTheHorizontalHeadingFindsTheCatchZone)
{
    const PredictionCase& param = GetParam();
    // The box is 40 high around the ball's own height, so only distance and layer decide whether
    // the ray meets it.
    rk::GameObject* zone = Box("Zone", {0, 5, param.zoneDistance}, {4, 40, 2}, true, param.zoneLayer);
    BallManager* ball = ThrownBall({0, 5, 0}, {0, 0, 1});

    Frames(2);

    if (param.expectTarget)
    {
        EXPECT_EQ(ball->TargetCollider.Get(), zone->transform());
        // The ray stops at the near face, half the box's depth of 2 before its centre: 99 for a
        // zone at 100.
        EXPECT_NEAR(ball->TargetPosition.z, param.zoneDistance - 1.f, 0.5f);
    }
    else
    {
        EXPECT_FALSE(ball->TargetCollider);
        EXPECT_EQ(ball->TargetPosition, glm::vec3(0.f));
    }
}

// The second case moves the same box farther than the ray reaches; the third keeps it in reach but
// on a layer that the ball's mask leaves out.
INSTANTIATE_TEST_SUITE_P(Zones, BallPrediction,
                         ::testing::Values(PredictionCase{"InRange", 100.f, kZoneLayer, true},
                                           PredictionCase{"BeyondReach", 260.f, kZoneLayer, false},
                                           PredictionCase{"OffTheMask", 100.f, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FallCase
{
    const char* name;
    bool crossedFinish;
    bool playing;
    eGameState expected;
};

class BallFallingOut : public BallTest, public ::testing::WithParamInterface<FallCase>
{
};

TEST_P(BallFallingOut, BelowMinusFourEndsTheLevelByTheFinishTrigger)
{
    const FallCase& param = GetParam();
    if (param.playing)
        StartPlaying();
    // Set by hand in place of a real crossing, so that the fall alone decides between completion
    // and failure.
    levelManager->EndSequenceStarted = param.crossedFinish;
    BallManager* ball = ThrownBall({0, -3.5f, 0}, {0, -1, 0});

    // The ball leaves at -60 + 9 = -51 units per second, so it drops from -3.5 past -4 in about
    // 0.01 s.
    Seconds(0.2f);

    EXPECT_EQ(gameManager->GameState, param.expected);
    // The ball is stopped and held in each case, even when the game was not being played and its
    // state stays Idle.
    EXPECT_FALSE(ball->IsThrowed);
    EXPECT_TRUE(ball->RB->isKinematic());
}

INSTANTIATE_TEST_SUITE_P(Falls, BallFallingOut,
                         ::testing::Values(FallCase{"WithoutFinishFails", false, true, eGameState::GameOver},
                                           FallCase{"AfterFinishCompletes", true, true, eGameState::Finished},
                                           FallCase{"NotPlayingDecidesNothing", false, false,
                                                    eGameState::Idle}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallTest, CrossingTheFinishTriggerStartsTheEndSequence)
{
    rk::GameObject* finish = Box("Finish", {0, 10, 20}, {10, 10, 1}, true);
    // The tag is what marks the finish: the next test puts the same box in the same place without
    // it and expects nothing to start.
    finish->tag = "Finish";
    ThrownBall({0, 10, 0}, {0, 0, 1});
    EXPECT_FALSE(levelManager->EndSequenceStarted);

    // At 60 units per second the ball reaches the near face at 19.5 after about 0.33 s. It is then
    // some 2.4 higher than at the throw, still within the box's 5 to 15.
    Seconds(0.6f);

    EXPECT_TRUE(levelManager->EndSequenceStarted);
}

TEST_F(BallTest, AnotherTriggerDoesNotStartTheEndSequence)
{
    Box("Gate", {0, 10, 20}, {10, 10, 1}, true);
    ThrownBall({0, 10, 0}, {0, 0, 1});

    Seconds(0.6f);

    EXPECT_FALSE(levelManager->EndSequenceStarted);
}

TEST_F(BallTest, RestingOnTheGroundForMoreThanThreeSecondsFailsTheLevel)
{
    StartPlaying();
    Box("Ground", {0, -0.5f, 0}, {50, 1, 50}, false);
    // A throw straight down with no push: the ball drops onto the ground and lies there.
    BallManager* ball = ThrownBall({0, 0.3f, 0}, {0, -0.15f, 0});

    // The ground's top is at height zero and a drop of 0.3 takes at most about 0.25 s. Contact has
    // therefore lasted under 2.8 s at the first check and at least 3.05 s at the second, on either
    // side of the three-second limit.
    Seconds(2.8f);
    EXPECT_TRUE(ball->m_TimerStarted);
    EXPECT_EQ(gameManager->GameState, eGameState::Playing);
    Seconds(0.5f);

    EXPECT_EQ(gameManager->GameState, eGameState::GameOver);
}

TEST_F(BallTest, ABounceThatBreaksContactRestartsTheCount)
{
    StartPlaying();
    Box("Ground", {0, -0.5f, 0}, {50, 1, 50}, false);
    BallManager* ball = ThrownBall({0, 0.3f, 0}, {0, -0.15f, 0});
    Seconds(2.f);
    ASSERT_TRUE(ball->m_TimerStarted);

    // Five up keeps the ball in the air for about 1 s. Some 1.5 s of new contact have passed at
    // the Playing check; added to the count from before the bounce, that would already exceed
    // three seconds. Two seconds later the new count alone passes the limit.
    ball->RB->SetVelocity({0, 5, 0});
    Frames(3);
    EXPECT_FALSE(ball->m_TimerStarted);
    EXPECT_EQ(ball->m_WaitDuration, 0.f);
    Seconds(2.5f);

    EXPECT_EQ(gameManager->GameState, eGameState::Playing);
    Seconds(2.f);
    EXPECT_EQ(gameManager->GameState, eGameState::GameOver);
}

struct SteerCase
{
    const char* name;
    float dragPixels;
};

class BallSteering : public BallTest, public ::testing::WithParamInterface<SteerCase>
{
};

TEST_P(BallSteering, HorizontalDragPushesAlongWorldXByPixelsTimesSteerSpeed)
{
    const SteerCase& param = GetParam();
    // Thrown from a height of 50 so that the ball stays well clear of the fall limit while it is
    // steered.
    BallManager* ball = ThrownBall({0, 50, 0}, {0, 0, 1});
    pointer->PressAt({200, 300}).MoveTo({200 + param.dragPixels, 300}).Wait(6);

    Frames(8);

    // A force of |dx| x speed over one 0.02 s step on a 1 kg body.
    const float expected = param.dragPixels * config->Player.BallSteerSpeed * 0.02f;
    // The pointer moves once and then rests, so the push must act for a single step: 10 pixels x 2
    // x 0.02 = 0.4 units per second. A push repeated on later steps would give more.
    EXPECT_NEAR(ball->RB->velocity().x, expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Drags, BallSteering,
                         ::testing::Values(SteerCase{"Right", 10.f}, SteerCase{"Left", -10.f},
                                           SteerCase{"Still", 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallTest, FailureDropsTheBallWhereItIs)
{
    StartPlaying();
    rk::GameObject* hand = world.CreateGameObject("Hand");
    hand->transform()->SetPosition({0, 20, 0});
    BallManager* ball = ThrownBall({0, 20, 0}, {0, 0, 1});
    // A few frames of flight give the ball forward speed, so that the zero velocity checked later
    // means it was really taken away.
    Frames(3);
    ball->transform()->SetParent(hand->transform(), true);

    gameManager->GameOver(true);

    EXPECT_FALSE(ball->IsThrowed);
    EXPECT_FALSE(ball->m_IsActive);
    // A ball left under the hand would keep following it instead of falling on its own.
    EXPECT_EQ(ball->transform()->parent(), nullptr);
    EXPECT_FALSE(ball->RB->isKinematic());
    EXPECT_TRUE(ball->RB->useGravity());
    EXPECT_EQ(ball->RB->velocity(), glm::vec3(0.f));
    const float height = ball->transform()->position().y;
    const float depth = ball->transform()->position().z;
    Seconds(0.5f);
    // Half a second of free fall covers about 1.2 units, so 0.5 leaves room for step timing. The
    // unchanged depth shows that no forward speed came back.
    EXPECT_LT(ball->transform()->position().y, height - 0.5f);
    EXPECT_NEAR(ball->transform()->position().z, depth, 1e-3f);
}

TEST_F(BallTest, CompletionHoldsTheBallAndResetPutsItBackAtTheStart)
{
    StartPlaying();
    BallManager* ball = ThrownBall({1, 2, 3}, {0, 0, 1});
    Seconds(0.3f);

    gameManager->LevelCompleted();
    EXPECT_FALSE(ball->IsThrowed);
    // Completion differs from failure here: the ball is held still instead of being left to
    // gravity.
    EXPECT_TRUE(ball->RB->isKinematic());
    EXPECT_EQ(ball->RB->velocity(), glm::vec3(0.f));

    gameManager->ResetGame();
    // The reset returns the ball to where it was made, not to where completion stopped it.
    EXPECT_NEAR(glm::distance(ball->transform()->position(), glm::vec3(1, 2, 3)), 0.f, 1e-4f);
    EXPECT_TRUE(ball->RB->isKinematic());
    EXPECT_FALSE(ball->m_TimerStarted);
}

} // namespace
} // namespace gameplay_test
