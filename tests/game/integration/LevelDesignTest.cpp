// The levels as a skilled player meets them: from the middle levels a teammate throws from a plinth, the
// pass from up there comes in high enough that its receiver jumps for it, and a guard jumps at him.

#include "GameSceneFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayTally.h"
#include "game/gameplay/PlayerController.h"

#include <gtest/gtest.h>

namespace
{

using QuorvelSDKSlim::GameManagerV1::eGameState;

class LevelDesignTest : public GameSceneFixture, public ::testing::WithParamInterface<int>
{
protected:
    // Teammates standing higher than the street puts them.
    int RaisedTeammates() const
    {
        int raised = 0;
        for (const auto& player : Levels()->Players)
            raised += player->transform()->position().y > 1.5f ? 1 : 0;
        return raised;
    }
};

TEST_P(LevelDesignTest, APassFromThePlinthIsCaughtWithAJump)
{
    LoadAtLevel(GetParam());
    ASSERT_EQ(RaisedTeammates(), 1) << "one teammate stands on a plinth";
    AutoplayBot bot(*pointer, 1);
    ASSERT_TRUE(RunUntil(
        [&]
        {
            bot.Tick();
            return Game()->GameState == eGameState::Finished;
        },
        60.f))
        << "a skilled player wins the level";
    EXPECT_GE(PlayTally::Current().jumpCatches, 1);
    // The plinth's guard ran at the carrier up there and jumped, and the carrier threw in time.
    EXPECT_GE(PlayTally::Current().enemyJumps, 1);
}

INSTANTIATE_TEST_SUITE_P(MiddleAndLateLevels, LevelDesignTest, ::testing::Values(4, 9));

class TeachingLevel : public LevelDesignTest
{
};

TEST_P(TeachingLevel, KeepsEveryTeammateOnTheStreet)
{
    LoadAtLevel(GetParam());
    EXPECT_EQ(RaisedTeammates(), 0);
}

INSTANTIATE_TEST_SUITE_P(FirstLevels, TeachingLevel, ::testing::Values(1, 2, 3));

} // namespace
