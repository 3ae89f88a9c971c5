#pragma once
// The pacing rules that decide, at each level end, whether an interstitial is shown.

namespace QuorvelSDKSlim
{

class AdsManagerBase;
class FirebaseRemoteConfigBase;

// Combines a minimum level, per-outcome counts of level ends and a cool-down; a due interstitial that
// cannot show yet stays pending for a later level end. Every remote value is read live.
class InterstitialHandler
{
public:
    // Which rule set a level end is judged by.
    enum class InterstitialType : int
    {
        LevelFailed = 0,
        LevelCompleted = 1,
        TimeBased = 2,
    };

    // A handler asking `i_AdsManager` whether an interstitial is loaded and to show it.
    explicit InterstitialHandler(AdsManagerBase& i_AdsManager) : m_AdsManager(i_AdsManager) {}

    // The level number the rules compare with the minimum level, as the analytics manager counts it.
    int CurrentLevel() const;
    // Failed-level ends still to go, reloaded from the remote value while negative.
    int InterstitialLevelFailedCounter();
    // Stores the failed-level counter.
    void SetInterstitialLevelFailedCounter(int i_Value) { m_InterstitialLevelFailedCounter = i_Value; }
    // Completed-level ends still to go, reloaded from the remote value while negative.
    int InterstitialLevelCompleteCounter();
    // Stores the completed-level counter.
    void SetInterstitialLevelCompleteCounter(int i_Value) { m_InterstitialLevelCompleteCounter = i_Value; }
    // Remote "IsInterstitialEnabled".
    bool IsInterstitialRemotelyEnabled() const;
    // Remote "InterstitialLevelFailedCounter" > 0.
    bool IsInterstitialRemoteLevelFailedCounterPositive() const;
    // Remote "InterstitialLevelCompleteCounter" > 0.
    bool IsInterstitialRemoteLevelCompletedCounterPositive() const;
    // Seconds of cool-down left, as the storage counts them.
    int InterstitialCoolDownCounter() const;
    // Whether the cool-down has run out.
    bool IsInterstitialCoolDownSatisfied() const { return InterstitialCoolDownCounter() <= 0; }
    // Remote "InterstitialCoolDown".
    int InterstitialCoolDown() const;
    // Remote "InterstitialMinLevel".
    int InterstitialMinLevel() const;
    // Whether a due interstitial waits for the next level end.
    bool IsInterstitialPendingToShow() const { return m_IsInterstitialPendingToShow; }

    // The entry point: judges one level end of `i_InterstitialType`.
    void TryShowInterstitial(InterstitialType i_InterstitialType);

    // Whether the remote count of this outcome is above 0 (never for the time-based type).
    bool IsInterstitialRemoteCounterPositive(InterstitialType i_InterstitialType) const;
    // The counter of this outcome (0 for the time-based type).
    int GetInterstitialCounter(InterstitialType i_InterstitialType);
    // Lowers the counter of this outcome by one.
    void DecreaseInterstitialCounter(InterstitialType i_InterstitialType);
    // Stores the counter of this outcome.
    void SetInterstitialCounter(InterstitialType i_InterstitialType, int i_Counter);

private:
    // The count-based rules.
    void tryShowInterstitial(InterstitialType i_InterstitialType);
    // The time-based rule: only the cool-down counts.
    void tryShowInterstitialTimedBased();
    // Shows the pending interstitial once the cool-down is over and one is loaded.
    void showPendingInterstitial();
    // Asks for a load when nothing is loaded, so that a pending interstitial gets one to show.
    void RequestMissingInterstitial();
    // Whether the cool-down is over and an interstitial is loaded.
    bool CanShowNow() const;
    // The counter field of a count-based type (null for the time-based type).
    int* CounterField(InterstitialType i_InterstitialType);

    // The manager that owns this handler.
    AdsManagerBase& m_AdsManager;
    // Failed-level ends still to go; negative: reload at the next read.
    int m_InterstitialLevelFailedCounter = -1;
    // Completed-level ends still to go; negative: reload at the next read.
    int m_InterstitialLevelCompleteCounter = -1;
    // A due interstitial could not show and waits; shared by both outcomes.
    bool m_IsInterstitialPendingToShow = false;
};

} // namespace QuorvelSDKSlim
