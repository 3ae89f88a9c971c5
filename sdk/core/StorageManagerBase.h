#pragma once
// The owner of the player's persistent data and of the per-session counters.

#include "engine/core/Event.h"
#include "sdk/core/Singleton.h"
#include "sdk/core/eExecutionOrder.h"

#include <string>

namespace QuorvelSDKSlim
{

class StorageManager;

// Persistent values read and written straight through the key-value store; session counters in memory.
class StorageManagerBase : public Singleton<StorageManager>
{
public:
    // Storage wakes before every other manager.
    static constexpr int ExecutionOrder = eExecutionOrder::StorageManager;

    // Signature of the coins-changed handlers: the new balance.
    using CoinsAmountChangedEvent = void(int i_CoinsAmount);
    // Raised on every write of the coin balance, with the value just stored.
    static inline rk::Event<CoinsAmountChangedEvent> OnCoinsAmountChanged;

    // Level a new player starts at; the default of "HighScoreLevel".
    int DefaultStartlevel = 1;
    // Whole seconds left before the next interstitial may show; counted down every frame.
    int InterstitialCoolDownCounter = 0;

    // Counts the launch after the singleton's wake handling.
    void OnWakeEvent() override;
    // The level number being played (in memory).
    virtual int CurrentLevel() const { return m_CurrentLevel; }
    // Sets the level; a different level resets its attempts, a higher one raises "HighScoreLevel" (one
    // write for both).
    virtual void SetCurrentLevel(int i_Value);
    // Counts the interstitial cool-down down by one per full second of frames.
    void Update() override;

    // Launches so far, this one included once the manager woke.
    int GameLaunchCount() const;
    // Stores the launch count.
    void SetGameLaunchCount(int i_Value);
    // Final losses of the current level.
    int CurrentLevelAttempts() const;
    // Stores the current level's attempts.
    void SetCurrentLevelAttempts(int i_Value);
    // Final losses over all levels.
    int TotalAttempts() const;
    // Stores the total of final losses.
    void SetTotalAttempts(int i_Value);
    // Levels won over all sessions.
    int TotalGameWins() const;
    // Stores the total of wins.
    void SetTotalGameWins(int i_Value);
    // Best score so far.
    int HighScore() const;
    // Stores the best score.
    void SetHighScore(int i_Value);
    // Highest level reached; `DefaultStartlevel` on a fresh install.
    int HighScoreLevel() const;
    // Stores the highest level reached.
    void SetHighScoreLevel(int i_Value);
    // The coin balance.
    int CoinsAmount() const;
    // Stores the coin balance, then raises OnCoinsAmountChanged with it.
    void SetCoinsAmount(int i_Value);
    // Adds to the coin balance, held at the ends of the int range rather than wrapping, through
    // SetCoinsAmount.
    void AddCoinsAmount(int i_Amount);
    // Whether sound effects are muted.
    bool IsSFXMuted() const;
    // Stores the sound-effects mute.
    void SetIsSFXMuted(bool i_Value);
    // Whether music is muted.
    bool IsMusicMuted() const;
    // Stores the music mute.
    void SetIsMusicMuted(bool i_Value);
    // Whether vibration is on (true on a fresh install).
    bool IsVibrationOn() const;
    // Stores the vibration switch.
    void SetIsVibrationOn(bool i_Value);
    // Rewarded videos watched to their reward.
    int TotalVideosWatched() const;
    // Stores the rewarded-video count.
    void SetTotalVideosWatched(int i_Value);
    // Interstitials shown.
    int TotalInterstitialsWatched() const;
    // Stores the interstitial count.
    void SetTotalInterstitialsWatched(int i_Value);

    // Score of the current run (in memory).
    int CurrentScore() const { return m_CurrentScore; }
    // Holds the score; a higher one raises "HighScore".
    void SetCurrentScore(int i_Value);
    // Levels finally lost this session.
    int GameOverSessionAttempts() const { return m_GameOverSessionAttempts; }
    // Holds the count; an increase adds one final loss to both persistent counters, in one write.
    void SetGameOverSessionAttempts(int i_Value);
    // Levels won this session.
    int GameWonSessionAttempts() const { return m_GameWonSessionAttempts; }
    // Holds the count; an increase adds one win to the persistent counter.
    void SetGameWonSessionAttempts(int i_Value);
    // No level was won or finally lost yet this session.
    bool IsFirstAttempt() const { return m_IsFirstAttempt; }
    // The first run after installation (fewer than two launches).
    bool IsFirstLaunch() const { return GameLaunchCount() < 2; }

    // Developer operation: deletes every key of the store (player data and remote caches).
    void DeleteAllKeys();
    // Developer operation: opens the persistent-data folder.
    void OpenPersistentPath();

    // True exactly when the integer under the key is 1; `i_DefaultValue` when the key is absent.
    static bool GetBool(const std::string& i_Key, bool i_DefaultValue);
    // Stores 1 for true, 0 for false.
    static void SetBool(const std::string& i_Key, bool i_Value);

    // The manager's serialised fields.
    template <class D>
    static void DescribeFields(rk::Fields<D>& f)
    {
        Singleton<StorageManager>::DescribeFields(f);
        f("DefaultStartlevel", &StorageManagerBase::DefaultStartlevel)(
            "InterstitialCoolDownCounter", &StorageManagerBase::InterstitialCoolDownCounter);
    }

private:
    // Backing value of CurrentLevel.
    int m_CurrentLevel = 0;
    // Backing value of CurrentScore.
    int m_CurrentScore = 0;
    // Levels finally lost this session.
    int m_GameOverSessionAttempts = 0;
    // Levels won this session.
    int m_GameWonSessionAttempts = 0;
    // No level won or finally lost yet this session.
    bool m_IsFirstAttempt = true;
    // Seconds accumulated towards the next cool-down step.
    float m_Timer = 0.f;
};

} // namespace QuorvelSDKSlim
