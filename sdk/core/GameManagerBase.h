#pragma once
// The game loop: its state, every transition, and the ten events that announce them.

#include "engine/core/Event.h"
#include "sdk/core/Singleton.h"
#include "sdk/core/eExecutionOrder.h"
#include "sdk/core/eGameLoopDebugType.h"
#include "sdk/core/eGameState.h"

namespace QuorvelSDKSlim
{
class GameManager;
class RemoteSettingsManager;
class StorageManagerBase;
class DebugVariablesEditorBase;
} // namespace QuorvelSDKSlim

namespace QuorvelSDKSlim::GameManagerV1
{

// Owns eGameState; gameplay calls its operations and reacts to its static events.
class GameManagerBase : public Singleton<GameManager>
{
public:
    // Wakes after storage, analytics, ads and input, before the menus.
    static constexpr int ExecutionOrder = eExecutionOrder::GameManager;

    // Handler signature of the game events.
    using GameEvent = void();
    // Handler signature of the level events.
    using LevelEvent = void();

    // Raised by ResetGame; every component rebuilds or resets itself.
    static inline rk::Event<GameEvent> OnGameReset;
    // Raised by PauseGame.
    static inline rk::Event<GameEvent> OnGamePause;
    // Raised by UnPauseGame.
    static inline rk::Event<GameEvent> OnGameUnPause;
    // Raised by ResetLevel.
    static inline rk::Event<GameEvent> OnLevelReset;
    // Raised by LevelContinue and RaiseOnLevelContinue.
    static inline rk::Event<LevelEvent> OnLevelContinue;
    // Raised by LevelStarted.
    static inline rk::Event<LevelEvent> OnLevelStarted;
    // Raised by LevelCompleted and RaiseOnLevelCompleted.
    static inline rk::Event<LevelEvent> OnLevelCompleted;
    // Raised by LevelLoaded.
    static inline rk::Event<LevelEvent> OnLevelLoaded;
    // Raised by LevelFailed (a continue is still offered).
    static inline rk::Event<LevelEvent> OnLevelFailed;
    // Raised by LevelFailedNoContinue.
    static inline rk::Event<LevelEvent> OnLevelFailedNoContinue;

    // The current state; gameplay acts only while it is Playing.
    eGameState GameState = eGameState::Idle;
    // Continues used in the current attempt.
    int CurrContinueAmount = 0;
    // Diagnostic switch (set in the scene).
    bool ShowLogs = false;

    // Continues allowed per attempt: the remote value "MaxContinueAmount", read live.
    int MaxContinueAmount() const;
    // Writes the remote value "MaxContinueAmount".
    void SetMaxContinueAmount(int i_Value);

    // Frame rate, debug aids, session counters, then the idle state.
    void OnWakeEvent() override;
    // Announces the loaded level before the first frame.
    void Start() override;
    // Listens for the remote configuration settling.
    void OnEnable() override;
    // Stops listening for the remote configuration.
    void OnDisable() override;

    // The remote configuration settled; nothing to do in this game.
    virtual void OnFirebaseRemotConfigUpdated(bool i_IsUpdated);
    // Fails the attempt: for good when forced or out of continues, else with a continue offered.
    virtual void GameOver(bool i_ForceNoContinue = false);
    // Back to Idle for a new attempt or the next level: raises OnGameReset, then LevelLoaded.
    virtual void ResetGame();
    // As ResetGame, raising OnLevelReset instead.
    virtual void ResetLevel();
    // Kills every tween except those whose id a game reset spares, without completing them.
    virtual void KillAllTweensWithExclusionsList();
    // Playing becomes Paused; raises OnGamePause in any case.
    virtual void PauseGame();
    // Paused becomes Playing; raises OnGameUnPause in any case.
    virtual void UnPauseGame();
    // Announces a loaded level; no state change.
    virtual void LevelLoaded();
    // The player's tap to start.
    virtual void StartGame();
    // Playing, with no continue used yet.
    virtual void LevelStarted();
    // Finished; counts the win.
    virtual void LevelCompleted();
    // Playing again after a continue; counts it.
    virtual void LevelContinue();
    // GamePreOver: a continue is still offered.
    virtual void LevelFailed();
    // GameOver; counts the final loss.
    virtual void LevelFailedNoContinue();
    // Developer entry: fail with a continue offered, allowing one if none is.
    virtual void SimulateLevelFailedWithRevive();
    // Developer entry: one level back (not below the start level), then ResetGame.
    virtual void SimulatePrevLevel();
    // Developer entry: one level forward, then ResetGame.
    virtual void SimulateNextLevel();

    // Back to Idle without announcing it.
    void Reset();
    // Raises OnLevelCompleted only.
    void RaiseOnLevelCompleted();
    // Raises OnLevelContinue only.
    void RaiseOnLevelContinue();
    // Restores the default target frame rate (60).
    void SetDefaultFPS();
    // Developer game-loop shortcut; does nothing unless debug mode is on in a development build.
    void SimulateGameLoop(Debugging::eGameLoopDebugType i_Type);

    // The manager's serialised fields.
    template <class D>
    static void DescribeFields(rk::Fields<D>& f)
    {
        Singleton<GameManager>::DescribeFields(f);
        f("ShowLogs", &GameManagerBase::ShowLogs);
    }

protected:
    // The storage manager of the managers holder, or null when there is none.
    static StorageManagerBase* Storage();
    // The debug group of the configuration, or null when the configuration is missing.
    static DebugVariablesEditorBase* DebugConfig();
    // The managers holder's remote-settings manager, or the singleton's when the holder has none.
    static RemoteSettingsManager* RemoteSettings();
};

} // namespace QuorvelSDKSlim::GameManagerV1
