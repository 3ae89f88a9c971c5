/*
 * Pays coins into the stored balance and resets the game, both through the game's singletons.
 */
#include "game/autoplay/ResultScreenStandIn.h"

#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/StorageManager.h"
#include "game/gameplay/LevelManager.h"

void ResultScreenStandIn::PayLevelCoins()
{
    const int reward = GameConfig::Instance()->Levels.MoneyToReceive;
    // With no level manager the reward is paid unmultiplied: 50 stays 50, where a combo of 3 pays
    // 150.
    const int multiplier = LevelManager::IsInstanceNull() ? 1 : LevelManager::Instance()->ComboMultiplier;
    QuorvelSDKSlim::StorageManager* storage = QuorvelSDKSlim::StorageManager::Instance();
    storage->SetCoinsAmount(storage->CoinsAmount() + reward * multiplier);
}

void ResultScreenStandIn::ResetGame()
{
    QuorvelSDKSlim::GameManager::Instance()->ResetGame();
}
