/*
 * Runs the game loop as a state machine. Waking and the two resets lead to Idle, LevelStarted and
 * LevelContinue to Playing, and an attempt ends in Finished, GamePreOver or GameOver. A transition
 * sets the state first, then updates whichever storage, analytics and ads managers it concerns,
 * and raises its static event last, so subscribers see the finished result. Storage, analytics and
 * ads are optional here: a missing one is skipped and the loop carries on. The developer shortcuts
 * go through these same transitions.
 */
#include "sdk/core/GameManagerBase.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/analytics/AnalyticsManagerBase.h"
#include "sdk/core/DebugVariablesEditorBase.h"
#include "sdk/core/GameConfigBase.h"
#include "sdk/core/Managers.h"
#include "sdk/core/StorageManagerBase.h"
#include "sdk/remote/RemoteSettingsManager.h"
#include "sdk/util/TweenIDsBase.h"

#include <algorithm>

namespace QuorvelSDKSlim::GameManagerV1
{

namespace
{
constexpr int k_DefaultFPS = 60;

// The loop's events belong to one world: their subscribers die with it.
[[maybe_unused]] const bool s_EventsResetOnTeardown =
    (rk::World::AddTeardownHook(
         []
         {
             GameManagerBase::OnGameReset.Reset();
             GameManagerBase::OnGamePause.Reset();
             GameManagerBase::OnGameUnPause.Reset();
             GameManagerBase::OnLevelReset.Reset();
             GameManagerBase::OnLevelContinue.Reset();
             GameManagerBase::OnLevelStarted.Reset();
             GameManagerBase::OnLevelCompleted.Reset();
             GameManagerBase::OnLevelLoaded.Reset();
             GameManagerBase::OnLevelFailed.Reset();
             GameManagerBase::OnLevelFailedNoContinue.Reset();
         }),
     true);

// The holder's analytics manager, or null when the scene has none.
AnalyticsManagerBase* Analytics()
{
    Managers* managers = Managers::Instance();
    return managers ? managers->Analytics.Get() : nullptr;
}

// The holder's ads manager, or null when the scene has none.
AdsManagerBase* Ads()
{
    Managers* managers = Managers::Instance();
    return managers ? managers->Ads.Get() : nullptr;
}
} // namespace

int GameManagerBase::MaxContinueAmount() const
{
    return RemoteSettings()->FirebaseRemoteConfig.MaxContinueAmount.Value();
}

void GameManagerBase::SetMaxContinueAmount(int i_Value)
{
    RemoteSettings()->FirebaseRemoteConfig.MaxContinueAmount.SetValue(i_Value);
}

void GameManagerBase::OnWakeEvent()
{
    Singleton<GameManager>::OnWakeEvent();
    SetDefaultFPS();
    if (DebugVariablesEditorBase* debug = DebugConfig())
        debug->InitOnGameManagerWakeEvent();
    // The session counters restart whenever a manager wakes, so they count wins and final losses
    // since then rather than over the player's whole history.
    if (StorageManagerBase* storage = Storage())
    {
        storage->SetGameOverSessionAttempts(0);
        storage->SetGameWonSessionAttempts(0);
    }
    // Wakes into Idle silently; the level is announced later, from Start.
    Reset();
}

void GameManagerBase::Start()
{
    Singleton<GameManager>::Start();
    LevelLoaded();
}

void GameManagerBase::OnEnable()
{
    Singleton<GameManager>::OnEnable();
    // Paired with the Unsubscribe in OnDisable using the same object and method, so a disabled
    // manager is not called and enabling it again does not subscribe it twice.
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Subscribe(
        this, &GameManagerBase::OnFirebaseRemotConfigUpdated);
}

void GameManagerBase::OnDisable()
{
    Singleton<GameManager>::OnDisable();
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Unsubscribe(
        this, &GameManagerBase::OnFirebaseRemotConfigUpdated);
}

void GameManagerBase::OnFirebaseRemotConfigUpdated(bool /*i_IsUpdated*/) {}

void GameManagerBase::GameOver(bool i_ForceNoContinue)
{
    // CurrContinueAmount counts continues already used. With a limit of 1, the first failure
    // compares 0 >= 1 and offers a continue; after LevelContinue the next compares 1 >= 1 and is
    // final. With a limit of 0 even the first failure is final.
    if (i_ForceNoContinue || CurrContinueAmount >= MaxContinueAmount())
        LevelFailedNoContinue();
    else
        LevelFailed();
}

void GameManagerBase::ResetGame()
{
    // The state is Idle before the event goes out, and LevelLoaded follows it, so subscribers have
    // reset themselves by the time the level is announced.
    Reset();
    OnGameReset.Invoke();
    LevelLoaded();
}

void GameManagerBase::ResetLevel()
{
    Reset();
    OnLevelReset.Invoke();
    LevelLoaded();
}

void GameManagerBase::KillAllTweensWithExclusionsList()
{
    rk::Tweens::KillAllExcept(TweenIDsBase::IdsToExcludeFromGameReset());
}

void GameManagerBase::PauseGame()
{
    // Pausing outside Playing leaves the state alone, so a pause and unpause while Idle or
    // Finished cannot set the game running. The time scale is not touched here; stopping motion is
    // up to the subscribers.
    if (GameState == eGameState::Playing)
        GameState = eGameState::Paused;
    OnGamePause.Invoke();
}

void GameManagerBase::UnPauseGame()
{
    if (GameState == eGameState::Paused)
        GameState = eGameState::Playing;
    OnGameUnPause.Invoke();
}

void GameManagerBase::LevelLoaded()
{
    if (AdsManagerBase* ads = Ads())
        ads->LevelLoaded();
    if (AnalyticsManagerBase* analytics = Analytics())
        analytics->LevelLoaded();
    OnLevelLoaded.Invoke();
}

void GameManagerBase::StartGame()
{
    LevelStarted();
}

void GameManagerBase::LevelStarted()
{
    GameState = eGameState::Playing;
    // A fresh start gives back the full allowance of continues, whereas LevelContinue keeps the
    // count and adds to it.
    CurrContinueAmount = 0;
    if (AnalyticsManagerBase* analytics = Analytics())
        analytics->LevelStarted();
    OnLevelStarted.Invoke();
}

void GameManagerBase::LevelCompleted()
{
    GameState = eGameState::Finished;
    // The win is stored before analytics, ads and subscribers run, so reading the counter from any
    // of them already includes this level.
    if (StorageManagerBase* storage = Storage())
        storage->SetGameWonSessionAttempts(storage->GameWonSessionAttempts() + 1);
    if (AnalyticsManagerBase* analytics = Analytics())
        analytics->LevelCompleted();
    if (AdsManagerBase* ads = Ads())
        ads->LevelCompleted();
    OnLevelCompleted.Invoke();
}

void GameManagerBase::LevelContinue()
{
    GameState = eGameState::Playing;
    ++CurrContinueAmount;
    if (AnalyticsManagerBase* analytics = Analytics())
        analytics->LevelContinued();
    OnLevelContinue.Invoke();
}

void GameManagerBase::LevelFailed()
{
    // Not a final loss yet: the storage counter, analytics and ads stay untouched until
    // LevelFailedNoContinue, so an attempt that is continued is not counted as lost.
    GameState = eGameState::GamePreOver;
    OnLevelFailed.Invoke();
}

void GameManagerBase::LevelFailedNoContinue()
{
    GameState = eGameState::GameOver;
    // Only this final failure raises the loss counter, and it does so before analytics, ads and
    // subscribers are told.
    if (StorageManagerBase* storage = Storage())
        storage->SetGameOverSessionAttempts(storage->GameOverSessionAttempts() + 1);
    if (AnalyticsManagerBase* analytics = Analytics())
        analytics->LevelFailed();
    if (AdsManagerBase* ads = Ads())
        ads->LevelFailed();
    OnLevelFailedNoContinue.Invoke();
}

void GameManagerBase::SimulateLevelFailedWithRevive()
{
    // With a limit of 0, GameOver would treat the failure as final, so the limit is raised to 1
    // first. The raised limit stays in the remote value afterwards.
    if (MaxContinueAmount() == 0)
        SetMaxContinueAmount(1);
    // Continues already used would otherwise make GameOver choose the final failure; from 0, any
    // positive limit leads to LevelFailed.
    CurrContinueAmount = 0;
    GameOver(false);
}

void GameManagerBase::SimulatePrevLevel()
{
    if (StorageManagerBase* storage = Storage())
        storage->SetCurrentLevel(std::max(storage->CurrentLevel() - 1, storage->DefaultStartlevel));
    ResetGame();
}

void GameManagerBase::SimulateNextLevel()
{
    if (StorageManagerBase* storage = Storage())
        storage->SetCurrentLevel(storage->CurrentLevel() + 1);
    ResetGame();
}

void GameManagerBase::Reset()
{
    GameState = eGameState::Idle;
    CurrContinueAmount = 0;
    // Tweens left from the previous attempt would keep changing objects in the new one; the ids on
    // the exclusion list survive.
    KillAllTweensWithExclusionsList();
    // Undoes any slow motion or freeze still in force, so the next attempt runs at normal speed.
    rk::Time::SetTimeScale(1.f);
}

void GameManagerBase::RaiseOnLevelCompleted()
{
    OnLevelCompleted.Invoke();
}

void GameManagerBase::RaiseOnLevelContinue()
{
    OnLevelContinue.Invoke();
}

void GameManagerBase::SetDefaultFPS()
{
    rk::Application::SetTargetFrameRate(k_DefaultFPS);
}

void GameManagerBase::SimulateGameLoop(Debugging::eGameLoopDebugType i_Type)
{
    // Checked on each call, so switching debug mode off takes effect at once. Past this point the
    // effects are real: session counters, analytics and the stored level change as in normal play.
    const DebugVariablesEditorBase* debug = DebugConfig();
    if (!debug || !debug->DebugMode())
        return;
    switch (i_Type)
    {
    case Debugging::eGameLoopDebugType::Complete:
        LevelCompleted();
        break;
    case Debugging::eGameLoopDebugType::FailedWithRevive:
        SimulateLevelFailedWithRevive();
        break;
    case Debugging::eGameLoopDebugType::Failed:
        // Forced, so the failure is final even when continues remain.
        GameOver(true);
        break;
    case Debugging::eGameLoopDebugType::PrevLevel:
        SimulatePrevLevel();
        break;
    case Debugging::eGameLoopDebugType::NextLevel:
        SimulateNextLevel();
        break;
    case Debugging::eGameLoopDebugType::ResetLevel:
        ResetLevel();
        break;
    case Debugging::eGameLoopDebugType::ResetGame:
        ResetGame();
        break;
    }
}

StorageManagerBase* GameManagerBase::Storage()
{
    return Managers::Instance()->Storage.Get();
}

RemoteSettingsManager* GameManagerBase::RemoteSettings()
{
    if (RemoteSettingsManager* remote = Managers::Instance()->RemoteSettings.Get())
        return remote;
    return RemoteSettingsManager::Instance();
}

DebugVariablesEditorBase* GameManagerBase::DebugConfig()
{
    GameConfigBase* config = GameConfigBase::Loaded();
    return config ? &config->DebugGroup() : nullptr;
}

} // namespace QuorvelSDKSlim::GameManagerV1
