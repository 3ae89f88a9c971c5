#pragma once
// What the adverts did during a run: interstitials displayed, rewarded videos watched, and the coins the
// rewarded claims paid. The run summary prints it; it follows the global outcome records.

#include <string>
#include <vector>

// Counts one world's advert outcomes from its construction on; subscribes on creation, leaves on destruction.
class AdvertTally
{
public:
    // The counts so far.
    struct Counts
    {
        // Interstitials the network reported displayed.
        int interstitialsShown = 0;
        // For each of them, how many levels had ended (won or lost for good) before it.
        std::vector<int> interstitialsAfterLevel;
        // Rewarded videos watched to the reward.
        int rewardVideosWatched = 0;
        // Of those, the completion screen's multiplied claims.
        int rewardedClaims = 0;
        // Coins credited for those claims.
        int rewardCoins = 0;
    };

    AdvertTally();
    ~AdvertTally();
    AdvertTally(const AdvertTally&) = delete;
    AdvertTally& operator=(const AdvertTally&) = delete;

    // The counts so far.
    const Counts& Current() const { return m_Counts; }
    // The summary line's text, without the program's prefix.
    std::string SummaryLine() const;

private:
    // A rewarded video closed; a watched claim starts crediting its coins to the rewards.
    void OnRewardVideoClosed(const std::string& i_Placement, bool i_IsRVSuccess);
    // The coin balance changed; while a claim pays, the rise is the reward's.
    void OnCoinsAmountChanged(int i_CoinsAmount);
    // The claim's payment ends with the level.
    void OnGameReset() { m_IsClaimPaying = false; }
    // An interstitial was displayed.
    void OnInterstitialShown();

    // Levels ended so far, won or lost for good.
    int m_LevelsEnded = 0;
    Counts m_Counts;
    // A watched claim's coins are being credited.
    bool m_IsClaimPaying = false;
    // The balance before the latest credit.
    int m_LastBalance = 0;
};
