// The whole game scene played headless: the bot wins the first levels, each failure rule ends a level,
// a finish target sets the multiplier, and a completed level moves the player on.

#include "GameSceneFixture.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/DestructableFloor.h"
#include "game/gameplay/EnemyController.h"
#include "game/gameplay/Level.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/ObstacleMover.h"
#include "game/gameplay/PlayerController.h"
#include "sdk/core/GameManagerBase.h"

#include <gtest/gtest.h>

namespace
{

using QuorvelSDKSlim::GameManagerV1::eGameState;
using QuorvelSDKSlim::GameManagerV1::GameManagerBase;

// Counts raises of a game-loop event while it lives.
class RaiseCounter
{
public:
    explicit RaiseCounter(rk::Event<void()>& i_Event) : m_Event(i_Event)
    {
        m_Event.Subscribe(this, [this] { ++count; });
    }
    ~RaiseCounter() { m_Event.Unsubscribe(this); }
    RaiseCounter(const RaiseCounter&) = delete;
    RaiseCounter& operator=(const RaiseCounter&) = delete;
    int count = 0;

private:
    rk::Event<void()>& m_Event;
};

class GameplayRulesTest : public GameSceneFixture
{
protected:
    // Plays with the bot until `i_Outcomes` levels ended or the time runs out.
    AutoplayStats PlayWithBot(int i_Outcomes, float i_Seconds)
    {
        AutoplayBot bot(*pointer, i_Outcomes);
        RunUntil(
            [&]
            {
                bot.Tick();
                return bot.IsDone();
            },
            i_Seconds);
        return bot.Stats();
    }

    // Puts the flying ball down at rest at `i_Position`, as a short pass landing there would.
    void LandBallAt(const glm::vec3& i_Position)
    {
        Ball()->transform()->SetPosition(i_Position);
        Ball()->RB->SetVelocity(glm::vec3(0.f));
        Ball()->RB->SetAngularVelocity(glm::vec3(0.f));
    }

    bool IsOver() const { return Game()->GameState == eGameState::GameOver; }
};

TEST_F(GameplayRulesTest, BotCompletesTheFirstThreeLevels)
{
    LoadAtLevel(1);
    const AutoplayStats stats = PlayWithBot(3, 90.f);
    EXPECT_EQ(stats.won, 3);
    EXPECT_EQ(stats.lost, 0);
    EXPECT_EQ(Storage()->CurrentLevel(), 4);
}

TEST_F(GameplayRulesTest, BallFallingOutWithoutTheFinishTriggerFailsTheLevel)
{
    LoadAtLevel(1);
    StartLevel();
    // Far off to the side, the kick leaves the street and drops out of the world.
    KickTurnedBy(35.f);
    ASSERT_TRUE(WaitForFlight());
    float lowest = 100.f;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            lowest = std::min(lowest, Ball()->transform()->position().y);
            return IsOver();
        },
        8.f));
    EXPECT_LT(lowest, -4.f);
    EXPECT_FALSE(Levels()->EndSequenceStarted);
}

TEST_F(GameplayRulesTest, BallResting3SecondsInContactFailsTheLevel)
{
    LoadAtLevel(1);
    StartLevel();
    KickTurnedBy(0.f);
    ASSERT_TRUE(WaitForFlight());
    // Short of every catch zone, on the open street.
    LandBallAt({0.f, 0.3f, 25.f});
    EXPECT_FALSE(RunUntil([this] { return IsOver(); }, 2.5f));
    EXPECT_TRUE(RunUntil([this] { return IsOver(); }, 1.f));
}

TEST_F(GameplayRulesTest, EnemyTouchingTheAvailableBallFailsTheLevel)
{
    LoadAtLevel(3);
    StartLevel();
    const auto enemies = world.FindObjectsOfType<EnemyController>();
    ASSERT_FALSE(enemies.empty());
    KickTurnedBy(0.f);
    ASSERT_TRUE(WaitForFlight());
    ASSERT_TRUE(RunUntil([this] { return Levels()->IsBallAvailableForEnemy; }, 1.f));
    LandBallAt(enemies.front()->transform()->position() + glm::vec3(0.f, 1.f, 0.f));
    EXPECT_TRUE(RunUntil([this] { return IsOver(); }, 0.5f));
}

TEST_F(GameplayRulesTest, FallingTileCarryingTheBallFailsTheLevel)
{
    LoadAtLevel(5);
    StartLevel();
    const auto tiles = world.FindObjectsOfType<DestructableFloor>();
    ASSERT_FALSE(tiles.empty());
    KickTurnedBy(0.f);
    ASSERT_TRUE(WaitForFlight());
    rk::Transform* tile = tiles.front()->transform()->parent();
    LandBallAt(tile->position() + glm::vec3(0.f, 0.85f, 0.f));
    // The tile shakes for a second and fails the level as it drops, well before the contact rule.
    EXPECT_FALSE(RunUntil([this] { return IsOver(); }, 0.8f));
    EXPECT_TRUE(RunUntil([this] { return IsOver(); }, 1.0f));
    Wait(0.8f);
    EXPECT_LT(tile->position().y, -10.f);
}

TEST_F(GameplayRulesTest, ThrowThroughTheTripleTargetSetsTheMultiplierAndCompletesOnce)
{
    LoadAtLevel(1);
    RaiseCounter completions(GameManagerBase::OnLevelCompleted);
    AutoplayBot bot(*pointer, 1, 3);
    ASSERT_TRUE(RunUntil(
        [&]
        {
            bot.Tick();
            return Game()->GameState == eGameState::Finished;
        },
        40.f));
    Wait(0.4f);
    EXPECT_EQ(Levels()->ComboMultiplier, 3);
    EXPECT_EQ(completions.count, 1);
}

TEST_F(GameplayRulesTest, CompletingALevelStoresTheNextAndRebuildsIt)
{
    LoadAtLevel(2);
    ASSERT_EQ(Levels()->CurrentLevel->Players.size(), 2u);
    const AutoplayStats stats = PlayWithBot(1, 40.f);
    ASSERT_EQ(stats.won, 1);
    EXPECT_EQ(Storage()->CurrentLevel(), 3);
    EXPECT_EQ(rk::PlayerPrefs::GetInt("HighScoreLevel"), 3);
    Game()->ResetGame();
    Frame();
    ASSERT_TRUE(Levels()->CurrentLevel);
    EXPECT_EQ(Levels()->CurrentLevel->Players.size(), 3u);
    EXPECT_EQ(Levels()->Players.size(), 4u);
    EXPECT_EQ(Levels()->NextPlayer(), Levels()->Players[1].Get());
}

} // namespace

namespace
{

// A kick turned by some degrees from the first receiver, and whether he catches it.
struct AimCase
{
    const char* name;
    float degrees;
    bool caught;
};

class PassAimTest : public GameSceneFixture, public ::testing::WithParamInterface<AimCase>
{
};

TEST_P(PassAimTest, OnlyAPassAimedAtTheReceiverReachesHim)
{
    LoadAtLevel(1);
    StartLevel();
    PlayerController* kicker = Levels()->ActivePlayer();
    KickTurnedBy(GetParam().degrees);
    ASSERT_TRUE(WaitForFlight());
    const bool caught = RunUntil([&] { return Levels()->ActivePlayer() != kicker; }, 3.f);
    EXPECT_EQ(caught, GetParam().caught);
}

INSTANTIATE_TEST_SUITE_P(Kicks, PassAimTest,
                         ::testing::Values(AimCase{"Straight", 0.f, true},
                                           AimCase{"SlightlyLeft", -1.f, true},
                                           AimCase{"CarelessRight", 5.f, false},
                                           AimCase{"CarelessLeft", -5.f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
