// The camera shots and the progress bar over real levels of the game scene.

#include "GameSceneFixture.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/CameraManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/ProgressManager.h"

#include <gtest/gtest.h>

namespace
{

using QuorvelSDKSlim::GameManagerV1::eGameState;

class CameraProgressTest : public GameSceneFixture
{
protected:
    CameraManager* Cameras() const { return CameraManager::Instance(); }
    rk::Slider* Slider() { return world.FindObjectOfType<ProgressManager>()->m_Slider.Get(); }
    glm::vec3 Finish() const { return Levels()->FinishPoint->position(); }

    // Holds the ball still at `i_Position` (after the kick it is a free body).
    void HoldBallAt(const glm::vec3& i_Position)
    {
        Ball()->RB->SetIsKinematic(true);
        Ball()->transform()->SetPosition(i_Position);
        Frame();
    }
};

TEST_F(CameraProgressTest, ThrowShowsTheBallShotAndCatchTheCarrierLookingAtHisReceiver)
{
    LoadAtLevel(1);
    AutoplayBot bot(*pointer, 0);
    // The splash, a look at the settings and the start come before the first throw.
    ASSERT_TRUE(PlayUntil(
        bot, [this] { return Ball()->IsThrowed; }, 12.f));
    EXPECT_TRUE(Cameras()->m_BallCamera->enabled());
    EXPECT_FALSE(Cameras()->m_PlayerCamera->enabled());
    EXPECT_FLOAT_EQ(Cameras()->m_BallCameraTransposer->screenY, 0.5f);

    PlayerController* kicker = Levels()->ActivePlayer();
    ASSERT_TRUE(PlayUntil(
        bot, [&] { return Levels()->ActivePlayer() != kicker; }, 4.f));
    EXPECT_TRUE(Cameras()->m_PlayerCamera->enabled());
    EXPECT_FALSE(Cameras()->m_BallCamera->enabled());
    EXPECT_EQ(Cameras()->m_PlayerCamera->follow.Get(), Levels()->ActivePlayer()->transform());
    EXPECT_EQ(Cameras()->m_PlayerCamera->lookAt.Get(), Levels()->NextPlayer()->transform());
}

TEST_F(CameraProgressTest, LastThrowRaisesTheBallOnScreenUntilTheNextReset)
{
    LoadAtLevel(1);
    AutoplayBot bot(*pointer, 0);
    const auto lastThrowInFlight = [this]
    { return Ball()->IsThrowed && Levels()->ActivePlayer() == Levels()->NextPlayer(); };
    ASSERT_TRUE(PlayUntil(bot, lastThrowInFlight, 30.f));
    // The last carrier's shot looked at the finish, since nobody is left to pass to.
    EXPECT_EQ(Cameras()->m_PlayerCamera->lookAt.Get(), Levels()->FinishPoint.Get());
    EXPECT_FLOAT_EQ(Cameras()->m_BallCameraTransposer->screenY,
                    GameConfig::Instance()->Camera.LastThrowHeightOffset);

    // The bot waits for "No Thanks" and the coins before the reset brings the next level.
    ASSERT_TRUE(PlayUntil(
        bot, [this] { return Game()->GameState == eGameState::Idle; }, 12.f));
    EXPECT_FLOAT_EQ(Cameras()->m_BallCameraTransposer->screenY, 0.5f);
    EXPECT_TRUE(Cameras()->m_PlayerCamera->enabled());
    EXPECT_FALSE(Cameras()->m_BallCamera->enabled());
    EXPECT_EQ(Cameras()->m_PlayerCamera->follow.Get(), nullptr);
    EXPECT_EQ(Cameras()->m_PlayerCamera->lookAt.Get(), nullptr);
    const glm::vec3 shown = Cameras()->MainCamera->transform()->position();
    EXPECT_NEAR(glm::distance(shown, Cameras()->StartPos), 0.f, 1e-3f);
}

TEST_F(CameraProgressTest, FinalFailureStopsTheBallShot)
{
    LoadAtLevel(1);
    StartLevel();
    KickTurnedBy(35.f);
    ASSERT_TRUE(WaitForFlight());
    EXPECT_TRUE(Cameras()->m_BallCamera->enabled());
    ASSERT_TRUE(RunUntil([this] { return Game()->GameState == eGameState::GameOver; }, 8.f));
    EXPECT_FALSE(Cameras()->m_BallCamera->enabled());
}

TEST_F(CameraProgressTest, BarMeasuresCoveredDistanceAndReadsFullNearTheFinish)
{
    LoadAtLevel(1);
    StartLevel();
    const float measured = glm::distance(Ball()->transform()->position(), Finish());
    EXPECT_NEAR(Slider()->maxValue, measured, 0.05f);
    KickTurnedBy(0.f);
    ASSERT_TRUE(WaitForFlight());

    const glm::vec3 towardsStart = glm::normalize(Ball()->transform()->position() - Finish());
    HoldBallAt(Finish() + towardsStart * 40.f);
    EXPECT_NEAR(Slider()->Value(), measured - 40.f, 0.05f);
    // Moving away lowers the bar: it shows the distance covered, not the best so far.
    HoldBallAt(Finish() + towardsStart * 60.f);
    EXPECT_NEAR(Slider()->Value(), measured - 60.f, 0.05f);
    HoldBallAt(Finish() + towardsStart * 4.f);
    EXPECT_FLOAT_EQ(Slider()->Value(), Slider()->maxValue);
    // Once full, the bar stays full until the next level starts.
    HoldBallAt(Finish() + towardsStart * 50.f);
    EXPECT_FLOAT_EQ(Slider()->Value(), Slider()->maxValue);
}

TEST_F(CameraProgressTest, EveryLevelStartMeasuresTheBarAgainFromEmpty)
{
    LoadAtLevel(1);
    AutoplayBot bot(*pointer, 0);
    ASSERT_TRUE(PlayUntil(
        bot, [this] { return Game()->GameState == eGameState::Finished; }, 30.f));
    const float firstLength = Slider()->maxValue;
    // The bot waits for "No Thanks" and the coins before the reset brings the next level.
    ASSERT_TRUE(PlayUntil(
        bot, [this] { return Game()->GameState == eGameState::Idle; }, 12.f));
    EXPECT_FLOAT_EQ(Slider()->Value(), 0.f);
    ASSERT_TRUE(PlayUntil(
        bot, [this] { return Game()->GameState == eGameState::Playing; }, 5.f));
    EXPECT_NEAR(Slider()->maxValue, glm::distance(Ball()->transform()->position(), Finish()), 0.05f);
    EXPECT_NE(Slider()->maxValue, firstLength);
    EXPECT_LT(Slider()->Value(), 1.f);
}

} // namespace
