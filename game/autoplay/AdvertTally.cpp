/*
 * Tallies advert results by listening to global SDK events from construction to destruction. A
 * successful video on the claim placement opens a paying period, in which each rise of the coin
 * balance is added to the reward total until the game resets. Level endings are counted alongside,
 * so each interstitial can be placed in the run.
 */
#include "game/autoplay/AdvertTally.h"

#include "game/screens/Screen_LevelCompleted.h"
#include "sdk/ads/AdsManagerBase.h"
#include "sdk/core/GameManagerBase.h"
#include "sdk/core/Managers.h"
#include "sdk/core/StorageManagerBase.h"

#include <sstream>

using QuorvelSDKSlim::AdsManagerBase;
using QuorvelSDKSlim::StorageManagerBase;
using QuorvelSDKSlim::GameManagerV1::GameManagerBase;

namespace
{
int StoredCoins()
{
    const StorageManagerBase* storage = QuorvelSDKSlim::Managers::Instance()->Storage.Get();
    return storage ? storage->CoinsAmount() : 0;
}
} // namespace

AdvertTally::AdvertTally()
{
    // The handlers capture this, so the destructor must remove every subscription made here.
    AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Subscribe(this, [this](const std::string&)
                                                                  { OnInterstitialShown(); });
    AdsManagerBase::RewardVideoEventsGlobal.CloseEvent.Subscribe(
        this, [this](const std::string& i_Placement, bool i_IsRVSuccess)
        { OnRewardVideoClosed(i_Placement, i_IsRVSuccess); });
    StorageManagerBase::OnCoinsAmountChanged.Subscribe(this, [this](int i_Coins)
                                                       { OnCoinsAmountChanged(i_Coins); });
    GameManagerBase::OnGameReset.Subscribe(this, [this] { OnGameReset(); });
    GameManagerBase::OnLevelCompleted.Subscribe(this, [this] { ++m_LevelsEnded; });
    GameManagerBase::OnLevelFailedNoContinue.Subscribe(this, [this] { ++m_LevelsEnded; });
}

AdvertTally::~AdvertTally()
{
    AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Unsubscribe(this);
    AdsManagerBase::RewardVideoEventsGlobal.CloseEvent.Unsubscribe(this);
    StorageManagerBase::OnCoinsAmountChanged.Unsubscribe(this);
    GameManagerBase::OnGameReset.Unsubscribe(this);
    GameManagerBase::OnLevelCompleted.Unsubscribe(this);
    GameManagerBase::OnLevelFailedNoContinue.Unsubscribe(this);
}

std::string AdvertTally::SummaryLine() const
{
    std::ostringstream line;
    line << "interstitials shown " << m_Counts.interstitialsShown;
    // Counts 3 and 5 print as "(after levels 3, 5)"; with no interstitials the brackets are left
    // out altogether.
    for (std::size_t i = 0; i < m_Counts.interstitialsAfterLevel.size(); ++i)
        line << (i == 0 ? " (after levels " : ", ") << m_Counts.interstitialsAfterLevel[i]
             << (i + 1 == m_Counts.interstitialsAfterLevel.size() ? ")" : "");
    line << "; rewarded videos watched " << m_Counts.rewardVideosWatched << " (claims "
         << m_Counts.rewardedClaims << ") paying " << m_Counts.rewardCoins << " coins";
    return line.str();
}

void AdvertTally::OnInterstitialShown()
{
    ++m_Counts.interstitialsShown;
    // One entry per display keeps the list as long as the counter.
    m_Counts.interstitialsAfterLevel.push_back(m_LevelsEnded);
}

void AdvertTally::OnRewardVideoClosed(const std::string& i_Placement, bool i_IsRVSuccess)
{
    if (!i_IsRVSuccess)
        return;
    ++m_Counts.rewardVideosWatched;
    // Successful videos from other placements count as watched but open no paying period.
    if (i_Placement != Screen_LevelCompleted::STR_ClaimPlacement)
        return;
    ++m_Counts.rewardedClaims;
    m_IsClaimPaying = true;
    // Sets the baseline, so only rises reported from here on count.
    m_LastBalance = StoredCoins();
}

void AdvertTally::OnCoinsAmountChanged(int i_CoinsAmount)
{
    // Credits may arrive in steps: from 100, reports of 130 and 150 add 30 and 20. A drop adds
    // nothing.
    if (m_IsClaimPaying && i_CoinsAmount > m_LastBalance)
        m_Counts.rewardCoins += i_CoinsAmount - m_LastBalance;
    // Updated after drops too, so the next rise is measured from the lower balance.
    m_LastBalance = i_CoinsAmount;
}
