/*
 * Decides at a level end whether an interstitial is shown now, later or not at all.
 * TryShowInterstitial applies the remote switch and the minimum level, then hands over to the
 * time-based or the count-based rules. The count-based rules run a countdown per outcome and, when
 * one is due but blocked, set a pending flag that both outcomes share; while it is set, level ends
 * only retry the show. Remote values are read at each use, but a running countdown keeps the
 * number it was loaded with.
 */
#include "sdk/ads/InterstitialHandler.h"

#include "sdk/ads/AdsManagerBase.h"
#include "sdk/ads/AdsMediation.h"
#include "sdk/analytics/AnalyticsManagerBase.h"
#include "sdk/core/Managers.h"
#include "sdk/core/StorageManagerBase.h"
#include "sdk/remote/FirebaseRemoteConfigBase.h"

namespace QuorvelSDKSlim
{

namespace
{
const FirebaseRemoteConfigBase& Remote()
{
    return AdsMediation::RemoteConfig();
}

StorageManagerBase* Storage()
{
    return Managers::Instance()->Storage.Get();
}

// A negative counter is reloaded from its remote count when read.
int ReadCounter(int& io_Field, int i_RemoteCount)
{
    // -1 marks a countdown to be reloaded; 0 is a real value and stays, so a caller can see that
    // the count has run out.
    if (io_Field < 0)
        io_Field = i_RemoteCount;
    return io_Field;
}
} // namespace

int InterstitialHandler::CurrentLevel() const
{
    if (const AnalyticsManagerBase* analytics = Managers::Instance()->Analytics.Get())
        return analytics->CurrentLevel();
    // Without an analytics manager the level is counted as stored.
    const StorageManagerBase* storage = Storage();
    // Level 0 stays below any positive minimum level, so nothing is shown then.
    return storage ? storage->CurrentLevel() : 0;
}

int InterstitialHandler::InterstitialLevelFailedCounter()
{
    return ReadCounter(m_InterstitialLevelFailedCounter, Remote().InterstitialLevelFailedCounter.Value());
}

int InterstitialHandler::InterstitialLevelCompleteCounter()
{
    return ReadCounter(m_InterstitialLevelCompleteCounter, Remote().InterstitialLevelCompleteCounter.Value());
}

bool InterstitialHandler::IsInterstitialRemotelyEnabled() const
{
    return Remote().IsInterstitialEnabled.Value();
}

bool InterstitialHandler::IsInterstitialRemoteLevelFailedCounterPositive() const
{
    return Remote().InterstitialLevelFailedCounter.Value() > 0;
}

bool InterstitialHandler::IsInterstitialRemoteLevelCompletedCounterPositive() const
{
    return Remote().InterstitialLevelCompleteCounter.Value() > 0;
}

int InterstitialHandler::InterstitialCoolDownCounter() const
{
    const StorageManagerBase* storage = Storage();
    // Without a storage the cool-down reads as over, so it blocks nothing.
    return storage ? storage->InterstitialCoolDownCounter : 0;
}

int InterstitialHandler::InterstitialCoolDown() const
{
    return Remote().InterstitialCoolDown.Value();
}

int InterstitialHandler::InterstitialMinLevel() const
{
    return Remote().InterstitialMinLevel.Value();
}

void InterstitialHandler::TryShowInterstitial(InterstitialType i_InterstitialType)
{
    if (!IsInterstitialRemotelyEnabled())
        return;
    // The minimum itself passes: with 5, level 4 stops here and level 5 goes on. A pending
    // interstitial is held back by this check and the one above too.
    if (CurrentLevel() < InterstitialMinLevel())
        return;
    if (i_InterstitialType == InterstitialType::TimeBased)
        tryShowInterstitialTimedBased();
    else
        tryShowInterstitial(i_InterstitialType);
}

bool InterstitialHandler::IsInterstitialRemoteCounterPositive(InterstitialType i_InterstitialType) const
{
    switch (i_InterstitialType)
    {
    case InterstitialType::LevelFailed:
        return IsInterstitialRemoteLevelFailedCounterPositive();
    case InterstitialType::LevelCompleted:
        return IsInterstitialRemoteLevelCompletedCounterPositive();
    case InterstitialType::TimeBased:
        break;
    }
    return false;
}

int InterstitialHandler::GetInterstitialCounter(InterstitialType i_InterstitialType)
{
    switch (i_InterstitialType)
    {
    case InterstitialType::LevelFailed:
        return InterstitialLevelFailedCounter();
    case InterstitialType::LevelCompleted:
        return InterstitialLevelCompleteCounter();
    case InterstitialType::TimeBased:
        break;
    }
    return 0;
}

void InterstitialHandler::DecreaseInterstitialCounter(InterstitialType i_InterstitialType)
{
    // The read reloads a negative counter before the subtraction: from -1 with a remote count of
    // 3, the stored value becomes 2.
    SetInterstitialCounter(i_InterstitialType, GetInterstitialCounter(i_InterstitialType) - 1);
}

void InterstitialHandler::SetInterstitialCounter(InterstitialType i_InterstitialType, int i_Counter)
{
    // The time-based type has no field, so its value is dropped.
    if (int* field = CounterField(i_InterstitialType))
        *field = i_Counter;
}

void InterstitialHandler::tryShowInterstitial(InterstitialType i_InterstitialType)
{
    // While an interstitial is pending, no counter moves.
    if (m_IsInterstitialPendingToShow)
    {
        showPendingInterstitial();
        return;
    }
    // A remote count of 0 turns this outcome off. Without this check the countdown would drop to
    // -1, reload as 0 and look due at each level end.
    if (!IsInterstitialRemoteCounterPositive(i_InterstitialType))
        return;
    DecreaseInterstitialCounter(i_InterstitialType);
    // With a remote count of 3, the level ends leave 2, 1 and 0, so the third one is due.
    if (GetInterstitialCounter(i_InterstitialType) != 0)
        return;
    if (!IsInterstitialCoolDownSatisfied())
    {
        // Resetting now makes the next countdown start in full once the pending interstitial has
        // been shown.
        SetInterstitialCounter(i_InterstitialType, -1);
        m_IsInterstitialPendingToShow = true;
        return;
    }
    if (!m_AdsManager.IsInterstitialLoaded())
    {
        // The counter stays at 0, so the next level end of this type reloads it.
        m_IsInterstitialPendingToShow = true;
        RequestMissingInterstitial();
        return;
    }
    m_AdsManager.ShowInterstitial();
    SetInterstitialCounter(i_InterstitialType, -1);
}

void InterstitialHandler::tryShowInterstitialTimedBased()
{
    // Neither reads nor sets the pending flag: if the cool-down is still running, this level end
    // is simply skipped.
    if (IsInterstitialCoolDownSatisfied())
        m_AdsManager.ShowInterstitial();
}

void InterstitialHandler::showPendingInterstitial()
{
    if (!m_IsInterstitialPendingToShow)
        return;
    // Either outcome's level end may release the pending interstitial, whichever outcome set the
    // flag. If it is still blocked, the flag stays set for another try.
    if (!CanShowNow())
    {
        // Does nothing when only the cool-down is missing, as an interstitial is already loaded
        // then.
        RequestMissingInterstitial();
        return;
    }
    m_AdsManager.ShowInterstitial();
    m_IsInterstitialPendingToShow = false;
}

void InterstitialHandler::RequestMissingInterstitial()
{
    // The network does not retry a failed load: without a request here a pending interstitial would
    // wait for a load that never comes.
    if (!m_AdsManager.IsInterstitialLoaded())
        m_AdsManager.LoadInterstitial();
}

bool InterstitialHandler::CanShowNow() const
{
    return IsInterstitialCoolDownSatisfied() && m_AdsManager.IsInterstitialLoaded();
}

int* InterstitialHandler::CounterField(InterstitialType i_InterstitialType)
{
    switch (i_InterstitialType)
    {
    case InterstitialType::LevelFailed:
        return &m_InterstitialLevelFailedCounter;
    case InterstitialType::LevelCompleted:
        return &m_InterstitialLevelCompleteCounter;
    case InterstitialType::TimeBased:
        break;
    }
    return nullptr;
}

} // namespace QuorvelSDKSlim
