#include "game/core/GameManager.h"

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/core/StorageManagerBase.h"
#include "sdk/ui/MenuManager.h"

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
    {
        // The win's counters and the level it leads to are stored together, so a kill keeps all or none.
        const rk::PlayerPrefs::Batch outcome;
        GameManagerBase::LevelCompleted();
        // The base's announcements see the level just won; the counter moves on afterwards.
        if (StorageManagerBase* storage = Storage())
            storage->SetCurrentLevel(storage->CurrentLevel() + 1);
    }
    MenuManagerV1::MenuManager::Instance()->OpenMenuScreen(STR_ScreenLevelCompleted);
}

void GameManager::LevelFailed()
{
    GameManagerBase::LevelFailed();
    MenuManagerV1::MenuManager::Instance()->OpenMenuScreen(STR_ScreenLevelFailedWithRevive);
}

void GameManager::LevelFailedNoContinue()
{
    GameManagerBase::LevelFailedNoContinue();
    MenuManagerV1::MenuManager::Instance()->OpenMenuScreen(STR_ScreenLevelFailed);
}

} // namespace QuorvelSDKSlim
