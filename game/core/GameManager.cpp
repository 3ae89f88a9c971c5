#include "game/core/GameManager.h"

#include "sdk/core/StorageManagerBase.h"

namespace QuorvelSDKSlim
{

void GameManager::OnWakeEvent()
{
    GameManagerBase::OnWakeEvent();
    if (StorageManagerBase* storage = Storage())
        storage->SetCurrentLevel(storage->HighScoreLevel());
}

void GameManager::LevelCompleted()
{
    GameManagerBase::LevelCompleted();
    // The base's announcements see the level just won; the counter moves on afterwards.
    if (StorageManagerBase* storage = Storage())
        storage->SetCurrentLevel(storage->CurrentLevel() + 1);
}

} // namespace QuorvelSDKSlim
