/*
 * Drives a loaded scene for gameplay tests by running frames through the session's RunUntil, Wait
 * and Tap. The manager getters ask for the singleton on each call, so the fixture itself holds no
 * manager pointer across scene loads.
 */
#include "GameSceneFixture.h"

#include "game/autoplay/AutoplayBot.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "game/gameplay/BallManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerController.h"

void GameSceneFixture::StartLevel()
{
    ASSERT_TRUE(Tap("Tap To Start"));
    Wait(0.3f);
}

bool GameSceneFixture::WaitForFlight()
{
    return RunUntil([this] { return Ball()->IsThrowed; }, 2.f);
}

bool GameSceneFixture::PlayUntil(AutoplayBot& i_Bot, const std::function<bool()>& i_Done, float i_Seconds)
{
    return RunUntil(
        [&]
        {
            // The bot acts ahead of each frame, and once more in RunUntil's closing check.
            i_Bot.Tick();
            return i_Done();
        },
        i_Seconds);
}

QuorvelSDKSlim::GameManager* GameSceneFixture::Game() const
{
    return QuorvelSDKSlim::GameManager::Instance();
}

QuorvelSDKSlim::StorageManager* GameSceneFixture::Storage() const
{
    return QuorvelSDKSlim::StorageManager::Instance();
}

LevelManager* GameSceneFixture::Levels() const
{
    return LevelManager::Instance();
}

BallManager* GameSceneFixture::Ball() const
{
    return BallManager::Instance();
}
