/*
 * Checks the finish-row targets, the falling tile, the side cubes and the end-cube wave by
 * stepping frames of 1/60 s and comparing poses and flags with values worked out from the
 * configuration. Raising LevelManager::OnLastPlayer makes the targets rise. Contacts come from
 * placing the held ball's transform and running frames so that physics notices the overlap, and
 * their results are read from the level manager's multiplier and the game manager's state. The
 * targets and tiles react to the ball during play, so the tests that expect a result start the
 * game first.
 */
#include "GameplayFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/DestructableFloor.h"
#include "game/gameplay/GameplayWorldTypes.h"
#include "game/gameplay/ObstacleMover.h"
#include "game/gameplay/SideCubes.h"
#include "game/gameplay/end_cubes.h"

#include <cmath>

namespace gameplay_test
{
namespace
{

using QuorvelSDKSlim::GameManager;
using QuorvelSDKSlim::GameManagerV1::eGameState;

// Where the row of finish targets stands.
const glm::vec3 kRowPosition{0, 0, 50};

// The start player and the ball begin at z -100 and -40, far from the row at z 50, so nothing is
// touched until a test moves the ball.
class ObstacleTest : public GameplayFixture
{
protected:
    ObstacleTest()
    {
        // Adds the types these tests need beyond the ones the base fixture registers.
        RegisterGameplayWorldTypes();
        UseTemplates({Template(LevelDocument("Level0", {{0, 0, 60}})),
                      Template(LevelDocument("Level1", {{0, 0, 60}}))});
        levelManager = MakeLevelManager(MakeStartPlayer({0, 0, -100}));
        ball = MakeBall({0, 1, -40});

        auto& circles = config->ComboCircles;
        // The delay per index: target i starts rising at 0.5 * i seconds.
        circles.MoveAppearOffset = 0.5f;
        circles.AppearDuration = 0.5f;
        // A linear ease makes height proportional to time, so half the duration means half the way
        // up.
        circles.AppearEase = rk::AnimationCurve::Linear(0, 0, 1, 1);
        circles.MoveAmplitude = 2.f;
        circles.ComboCircleFastestSpeed = 3.f;
        circles.ComboCircleMoveOffset = 0.7f;
        // A target's index selects its colour, so five entries cover indices 0 to 4.
        circles.ComboColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}};
        row = world.CreateGameObject("Finish Row");
        row->transform()->SetPosition(kRowPosition);
    }

    // A target at local `x` of the row, with a trigger, a ring renderer and `shards` shard bodies.
    ObstacleMover* MakeTarget(int index, int combo, float x, int shards = 3, bool lastOne = false)
    {
        // Inactive until the end of the function, because the target records its place and hides
        // itself when it wakes; position, index and shards have to be set by then.
        rk::GameObject* object = Inactive("Target" + std::to_string(index), row);
        object->transform()->SetLocalPosition({x, 4, 0});
        auto* trigger = object->AddComponent<rk::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {1.5f, 3, 0.5f};
        auto* target = object->AddComponent<ObstacleMover>();
        target->m_Index = index;
        target->m_Combo = combo;
        target->m_IsLastOne = lastOne;
        target->m_Renderer = world.CreateGameObject("Ring", object)->AddComponent<rk::MeshRenderer>();
        for (int i = 0; i < shards; ++i)
        {
            rk::GameObject* shard = world.CreateGameObject("Shard" + std::to_string(i), object);
            // Three shards stand at x -0.4, 0 and 0.4, so they do not overlap.
            shard->transform()->SetLocalPosition({0.4f * static_cast<float>(i) - 0.4f, 1, 0});
            shard->AddComponent<rk::BoxCollider>()->size = glm::vec3(0.3f);
            // The body and the renderer of a shard share one index in two lists, so both are
            // appended together.
            target->m_Destructables.emplace_back(shard->AddComponent<rk::Rigidbody>());
            target->m_DestructableRenderer.emplace_back(shard->AddComponent<rk::MeshRenderer>());
        }
        object->SetActive(true);
        return target;
    }

    // Moves the held ball along z through the row, a little every frame.
    void BallThroughRowAt(float x)
    {
        // Runs from z 48 to 52 in 17 steps. A step of 0.25 is smaller than the trigger's depth of
        // 0.5, so the ball cannot jump over it, and quarters are exact in floating point, so the
        // last step lands on 52.
        for (float z = kRowPosition.z - 2.f; z <= kRowPosition.z + 2.f; z += 0.25f)
        {
            ball->transform()->SetPosition({x, kRowPosition.y + 4.f, z});
            Frames(1);
        }
    }

    static bool Visible(const ObstacleMover* target)
    {
        // The ring's object stands for visibility; the target's own object stays active while
        // hidden.
        return target->m_Renderer->gameObject()->activeSelf();
    }

    LevelManager* levelManager = nullptr;
    BallManager* ball = nullptr;
    // The parent given to new targets; swapping it puts the next one in another row.
    rk::GameObject* row = nullptr;
};

// Placed at (1, 4, 0) in the row, the target waits at (0, 1, 0): three lower and centred. The
// world position (1, 4, 50) is kept as its start position, and index 2 selects the third colour,
// blue.
TEST_F(ObstacleTest, TargetWaitsThreeBelowItsPlaceHiddenInItsColourWithShardsPutAway)
{
    ObstacleMover* target = MakeTarget(2, 5, 1.f);

    EXPECT_EQ(target->transform()->localPosition(), glm::vec3(0, 1, 0)) << "x back to the row's middle";
    EXPECT_EQ(target->m_StartPosition, kRowPosition + glm::vec3(1, 4, 0));
    EXPECT_FALSE(Visible(target));
    EXPECT_EQ(target->m_Renderer->color(), glm::vec4(0, 0, 1, 1));
    for (std::size_t i = 0; i < target->m_Destructables.size(); ++i)
    {
        const rk::Rigidbody* shard = target->m_Destructables[i].Get();
        EXPECT_FALSE(shard->gameObject()->activeSelf());
        EXPECT_TRUE(shard->isKinematic());
        EXPECT_FALSE(shard->useGravity());
        EXPECT_EQ(target->m_DestructableRenderer[i]->color(), glm::vec4(0, 0, 1, 1))
            << "shards share the colour";
    }
}

TEST_F(ObstacleTest, LastPlayerRaisesEachTargetAfterItsIndexDelay)
{
    std::vector<ObstacleMover*> targets;
    for (int i = 0; i < 3; ++i)
        targets.push_back(MakeTarget(i, i + 1, 2.f * static_cast<float>(i)));
    StartPlaying();

    LevelManager::OnLastPlayer.Invoke();
    for (const ObstacleMover* target : targets)
        EXPECT_TRUE(Visible(target)) << "shown at once, rising later";

    // Target i rises during [0.5 i, 0.5 i + 0.5].
    Seconds(0.25f);
    // Target 0 rises from 1 to 4 in 0.5 s, so at 0.25 s it is at 2.5. One frame moves it by 3 / 30
    // = 0.1, which is the tolerance.
    EXPECT_NEAR(targets[0]->transform()->position().y, 2.5f, 0.1f) << "half way up";
    EXPECT_FLOAT_EQ(targets[1]->transform()->position().y, 1.f);
    Seconds(0.5f);
    EXPECT_NEAR(targets[0]->transform()->position().y, 4.f, 1e-4f);
    // At 0.75 s target 1 has been rising for 0.25 s and is half way, while target 2 does not start
    // until 1 s.
    EXPECT_NEAR(targets[1]->transform()->position().y, 2.5f, 0.1f);
    EXPECT_FLOAT_EQ(targets[2]->transform()->position().y, 1.f);
    Seconds(1.f);
    for (const ObstacleMover* target : targets)
    {
        EXPECT_NEAR(target->transform()->position().y, 4.f, 1e-4f);
        EXPECT_TRUE(target->m_IsMove);
    }
}

TEST_F(ObstacleTest, SwingStartsAtPhaseZeroWhenTheRiseEndsAndFollowsTheSine)
{
    ObstacleMover* target = MakeTarget(1, 2, 0.f);
    // Direction 0 gives the positive sine that is expected below; direction 1 mirrors it.
    target->m_Direction = 0;
    StartPlaying();
    LevelManager::OnLastPlayer.Invoke();
    // Index 1 waits 0.5 s and rises for 0.5 s, so the swing is due at 1 s.
    Seconds(1.f);
    ASSERT_TRUE(target->m_IsMove);
    // The sine is measured from the enabled time minus the configured offset of 0.7 s; amplitude 2
    // and speed 3 complete the formula 2 * sin(3 * elapsed).
    const float start = target->m_EnabledTime - config->ComboCircles.ComboCircleMoveOffset;

    for (int step = 0; step < 4; ++step)
    {
        Frames(7);
        const float elapsed = rk::Time::time() - start;
        EXPECT_NEAR(target->transform()->localPosition().x, 2.f * std::sin(3.f * elapsed), 1e-3f);
    }
    EXPECT_LE(std::abs(target->transform()->localPosition().x), 2.f);
}

TEST_F(ObstacleTest, OppositeDirectionsSwingInOppositeSensesAtTheSamePhase)
{
    ObstacleMover* left = MakeTarget(0, 1, 0.f);
    rk::GameObject* otherRow = world.CreateGameObject("Other Row");
    // MakeTarget parents to `row`, so swapping gives the second target its own row. Both can then
    // have index 0 and share the same delay and speed.
    std::swap(row, otherRow);
    ObstacleMover* right = MakeTarget(0, 1, 0.f);
    left->m_Direction = 0;
    right->m_Direction = 1;
    StartPlaying();
    LevelManager::OnLastPlayer.Invoke();

    Seconds(0.9f);

    const float x = left->transform()->localPosition().x;
    // Without this guard two targets standing at x 0 would pass the mirror check without swinging
    // at all.
    ASSERT_GT(std::abs(x), 0.1f);
    EXPECT_NEAR(right->transform()->localPosition().x, -x, 1e-4f);
}

// Three seconds are well past the rise, so an x still at 0 shows that no swing began.
TEST_F(ObstacleTest, TheFourthTargetRisesButNeverSwings)
{
    ObstacleMover* still = MakeTarget(ObstacleMover::kStillIndex, 4, 0.f);
    StartPlaying();
    LevelManager::OnLastPlayer.Invoke();

    Seconds(3.f);

    EXPECT_NEAR(still->transform()->position().y, 4.f, 1e-4f);
    EXPECT_FALSE(still->m_IsMove);
    EXPECT_FLOAT_EQ(still->transform()->localPosition().x, 0.f);
}

TEST_F(ObstacleTest, BallThroughTheTargetSetsItsMultiplierShattersItAndCompletesOnce)
{
    ObstacleMover* triple = MakeTarget(0, 3, 0.f);
    ObstacleMover* next = MakeTarget(1, 5, 0.f);
    next->transform()->SetLocalPosition({0, 4, 1.f});
    StartPlaying();
    LevelManager::OnLastPlayer.Invoke();
    // Index 1 finishes its rise at 1 s, so both targets are up and swinging by now.
    Seconds(1.2f);
    // The swing is stopped before the targets are placed by hand; otherwise the next frame would
    // move them off the ball's line.
    next->m_IsMove = false;
    triple->m_IsMove = false;
    next->transform()->SetLocalPosition({0, 4, 1.f});
    triple->transform()->SetLocalPosition({0, 4, 0.f});
    EventCounter completed(GameManager::OnLevelCompleted);

    BallThroughRowAt(0.f);

    // The ball goes on to z 52 and passes the second target at z 51, but the first hit has already
    // finished the game, so the multiplier stays 3 and not 5.
    EXPECT_EQ(levelManager->ComboMultiplier, 3) << "the later target awards nothing";
    EXPECT_EQ(completed.count, 1);
    EXPECT_EQ(gameManager->GameState, eGameState::Finished);
    EXPECT_FALSE(Visible(triple));
    for (const auto& shard : triple->m_Destructables)
    {
        EXPECT_TRUE(shard->gameObject()->activeSelf());
        EXPECT_FALSE(shard->isKinematic());
        EXPECT_TRUE(shard->useGravity());
        EXPECT_GT(glm::length(shard->velocity()), 0.5f);
    }
    EXPECT_TRUE(Visible(next));
}

TEST_F(ObstacleTest, TargetIgnoresTheBallUnlessPlaying)
{
    // Lifted by hand to the ball's height, since no rise was started; the game state is then the
    // one thing that keeps the hit from counting.
    MakeTarget(0, 3, 0.f)->transform()->SetLocalPosition({0, 4, 0});
    EventCounter completed(GameManager::OnLevelCompleted);

    BallThroughRowAt(0.f);

    EXPECT_EQ(completed.count, 0);
    EXPECT_EQ(levelManager->ComboMultiplier, 1);
}

// The end piece has no shards and is flagged as the last one. It stays at its place from the
// start, and a hit awards its multiplier of 7 while leaving it visible.
TEST_F(ObstacleTest, EndPieceCompletesWithItsMultiplierWithoutAnyEffect)
{
    ObstacleMover* end = MakeTarget(4, 7, 0.f, 0, true);
    EXPECT_EQ(end->transform()->localPosition(), glm::vec3(0, 4, 0)) << "the end piece never hides";
    EXPECT_TRUE(Visible(end));
    StartPlaying();
    LevelManager::OnLastPlayer.Invoke();
    Seconds(1.f);
    EXPECT_EQ(end->transform()->localPosition(), glm::vec3(0, 4, 0)) << "nor rises";
    EventCounter completed(GameManager::OnLevelCompleted);

    BallThroughRowAt(0.f);

    EXPECT_EQ(levelManager->ComboMultiplier, 7);
    EXPECT_EQ(completed.count, 1);
    EXPECT_TRUE(Visible(end));
}

TEST_F(ObstacleTest, GameResetGathersTheShardsAndHidesTheTargetBelowAgain)
{
    ObstacleMover* target = MakeTarget(0, 2, 0.f);
    // Remembered before the hit, because the reset has to bring the shard back to exactly this
    // place.
    const glm::vec3 shardPlace = target->m_Destructables[2]->transform()->localPosition();
    StartPlaying();
    LevelManager::OnLastPlayer.Invoke();
    Seconds(0.6f);
    target->m_IsMove = false;
    BallThroughRowAt(0.f);
    Seconds(0.5f);
    // Confirms that the shard really flew off; otherwise the comparison after the reset would
    // prove nothing.
    ASSERT_NE(target->m_Destructables[2]->transform()->localPosition(), shardPlace);

    gameManager->ResetGame();

    EXPECT_FALSE(Visible(target));
    EXPECT_FALSE(target->m_IsMove);
    // Back to the waiting height, 4 - 3 = 1, although the target had risen fully before the hit.
    EXPECT_NEAR(target->transform()->position().y, 1.f, 1e-4f);
    const rk::Rigidbody* shard = target->m_Destructables[2].Get();
    EXPECT_EQ(shard->transform()->localPosition(), shardPlace);
    EXPECT_FALSE(shard->gameObject()->activeSelf());
    EXPECT_TRUE(shard->isKinematic());
}

// The trigger and its DestructableFloor sit on a child, while the parent tile is what falls. The
// trigger covers x -1 to 1, y 0 to 1 and z 9 to 11, so the ball is inside at z 10 and clear of it
// at z 20. Play has started before the test body runs.
class TileTest : public ObstacleTest
{
protected:
    TileTest()
    {
        rk::GameObject* tileObject = world.CreateGameObject("Tile");
        tile = tileObject->transform();
        tile->SetPosition({0, 0, 10});
        rk::GameObject* triggerObject = Inactive("Trigger", tileObject);
        auto* trigger = triggerObject->AddComponent<rk::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {2, 1, 2};
        trigger->center = {0, 0.5f, 0};
        floor = triggerObject->AddComponent<DestructableFloor>();
        triggerObject->SetActive(true);
        StartPlaying();
    }

    void BallOnTile() { ball->transform()->SetPosition({0, 0.5f, 10}); }
    void BallOffTile() { ball->transform()->SetPosition({0, 0.5f, 20}); }

    rk::Transform* tile = nullptr;
    DestructableFloor* floor = nullptr;
};

TEST_F(TileTest, BallStillOnTheTileWhenItFallsFailsTheLevelWithoutAContinue)
{
    EventCounter failed(GameManager::OnLevelFailedNoContinue);
    BallOnTile();
    Frames(2);
    ASSERT_TRUE(floor->m_PlayerOnFloor);

    // 56 frames after the ball arrived, about 0.93 s, the tile still shakes. The next twelve reach
    // 1.13 s, by which time it has dropped and the ball on it has ended the game.
    Seconds(0.9f);
    EXPECT_EQ(gameManager->GameState, eGameState::Playing) << "still shaking";
    EXPECT_NEAR(tile->position().y, 0.f, 0.3f);

    Seconds(0.2f);
    EXPECT_EQ(gameManager->GameState, eGameState::GameOver);
    EXPECT_EQ(failed.count, 1);
    Seconds(1.f);
    EXPECT_NEAR(tile->position().y, -20.f, 0.3f);
}

// Once touched, the tile falls even if the ball has left; whether the level fails depends on the
// ball being there at the moment of the fall.
TEST_F(TileTest, BallLeavingTheShakingTileLetsItFallWhileTheLevelGoesOn)
{
    BallOnTile();
    Seconds(0.5f);
    BallOffTile();
    Frames(2);
    EXPECT_FALSE(floor->m_PlayerOnFloor);

    Seconds(2.f);

    EXPECT_EQ(gameManager->GameState, eGameState::Playing);
    EXPECT_NEAR(tile->position().y, -20.f, 0.3f);
}

// All contacts fall within the first 0.8 s, before the drop. The second arrival must not start
// another countdown, so the tile ends at -20, the depth of a single fall.
TEST_F(TileTest, BallComingBackToTheTileDoesNotDropItTwice)
{
    BallOnTile();
    Seconds(0.3f);
    BallOffTile();
    Seconds(0.3f);
    BallOnTile();
    Seconds(0.2f);
    BallOffTile();

    Seconds(3.f);

    EXPECT_EQ(gameManager->GameState, eGameState::Playing);
    EXPECT_NEAR(tile->position().y, -20.f, 0.3f);
}

// The level is won at 0.3 s with the ball still on the tile, so the fall comes after the win and
// must leave the state Finished.
TEST_F(TileTest, TileDroppingAfterTheLevelWasWonDoesNotFailIt)
{
    BallOnTile();
    Seconds(0.3f);
    gameManager->LevelCompleted();

    Seconds(2.f);

    EXPECT_EQ(gameManager->GameState, eGameState::Finished);
}

TEST_F(ObstacleTest, SideCubeTakesARandomSizeAndBobsBySineOfTime)
{
    rk::GameObject* object = Inactive("Side Cube");
    auto* cube = object->AddComponent<SideCubes>();
    object->SetActive(true);
    EXPECT_GE(cube->m_Scale, 1.f);
    EXPECT_LE(cube->m_Scale, 1.5f);
    EXPECT_GE(cube->SinValue, 1.f);
    EXPECT_LE(cube->SinValue, 2.f);
    EXPECT_EQ(object->transform()->localScale(), glm::vec3(cube->m_Scale));

    for (int frame = 0; frame < 20; ++frame)
    {
        // The bob is added to the height on every frame, so the test compares the change over one
        // frame and not the height itself.
        const float before = object->transform()->localPosition().y;
        Frames(1);
        const float expected = std::sin(rk::Time::time() * cube->SinValue) * cube->MultiplierValue;
        EXPECT_NEAR(object->transform()->localPosition().y - before, expected, 1e-5f);
    }
}

// The pulse is a random choice per cube. Of 200 cubes about 80 should pulse with a standard
// deviation near 7, so the limits 50 and 110 lie more than four deviations away.
TEST_F(ObstacleTest, AboutFortyPercentOfSideCubesPulseOnACatch)
{
    std::vector<rk::Transform*> cubes;
    for (int i = 0; i < 200; ++i)
    {
        rk::GameObject* object = Inactive("Side Cube " + std::to_string(i));
        object->AddComponent<SideCubes>();
        object->SetActive(true);
        cubes.push_back(object->transform());
    }

    LevelManager::OnBallCatch.Invoke();

    const auto pulsing = std::count_if(cubes.begin(), cubes.end(),
                                       [](rk::Transform* cube) { return rk::Tweens::IsTweening(cube); });
    EXPECT_GT(pulsing, 50);
    EXPECT_LT(pulsing, 110);
}

TEST_F(ObstacleTest, EndCubesPulseInGroupsOfFiveAfterTheFirst)
{
    rk::GameObject* object = Inactive("End Cubes");
    auto* wave = object->AddComponent<end_cubes>();
    // Twelve cubes make the groups 0, 1 to 5, 6 to 10 and a last incomplete one with just cube 11.
    for (int i = 0; i < 12; ++i)
        wave->Cubes.emplace_back(world.CreateGameObject("Cube" + std::to_string(i), object)->transform());
    object->SetActive(true);
    auto pulsing = [&](int i)
    { return rk::Tweens::IsTweening(wave->Cubes[static_cast<std::size_t>(i)].Get()); };

    GameManager::OnLevelCompleted.Invoke();
    EXPECT_TRUE(pulsing(0));
    EXPECT_FALSE(pulsing(1));

    // Groups start 0.15 s apart, which is 9 frames. Eight frames are still too early, ten are past
    // the second group, 19 are past the third at 0.30 s and 28 are past the fourth at 0.45 s.
    Frames(8);
    EXPECT_FALSE(pulsing(1)) << "the second group waits 0.15 s";
    Frames(2);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(pulsing(i)) << "cube " << i;
    EXPECT_FALSE(pulsing(6));

    Frames(9);
    for (int i = 6; i <= 10; ++i)
        EXPECT_TRUE(pulsing(i)) << "cube " << i;
    EXPECT_FALSE(pulsing(11));
    Frames(9);
    EXPECT_TRUE(pulsing(11));
}

} // namespace
} // namespace gameplay_test
