// Interstitials at level ends: the counts per outcome, pending interstitials, the cool-down after an
// interstitial and after a rewarded video, the time-based mode, the minimum level and the remote switch.
// Levels are won and lost through the game manager, as the game does.

#include "AdsWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using QuorvelSDKSlim::FirebaseRemoteConfigBase;
using QuorvelSDKSlim::InterstitialHandler;

// An advertising world with interstitials on and always loaded, already started.
class InterstitialPacingTest : public ::testing::Test
{
protected:
    void Start(const std::function<void(FirebaseRemoteConfigBase&)>& i_Remote)
    {
        w.Load(
            [i_Remote](FirebaseRemoteConfigBase& r)
            {
                r.IsInterstitialEnabled.SetValue(true);
                i_Remote(r);
            });
        w.network->interstitialAvailable = true;
        w.StartAdvertising();
        m_LoadsAtStart = w.network->interstitialLoads;
    }

    // Plays the outcomes in order (true: won) and lists after which of them an interstitial was shown
    // (1-based); every shown interstitial is displayed and closed by the network.
    std::vector<int> Play(const std::vector<bool>& i_Outcomes)
    {
        std::vector<int> shownAfter;
        for (std::size_t i = 0; i < i_Outcomes.size(); ++i)
        {
            const std::size_t before = w.network->interstitialShows.size();
            if (i_Outcomes[i])
                w.CompleteLevel();
            else
                w.FailLevel();
            if (w.network->interstitialShows.size() > before)
            {
                shownAfter.push_back(static_cast<int>(i + 1));
                w.network->DisplayAndCloseInterstitial();
            }
        }
        return shownAfter;
    }

    // Loads requested since the start (a show asked for while nothing is loaded turns into one).
    int LoadsSinceStart() const { return w.network->interstitialLoads - m_LoadsAtStart; }

    AdsWorld w;
    int m_LoadsAtStart = 0;
};

const std::vector<bool> k_SixWins(6, true);

TEST_F(InterstitialPacingTest, ACountOfTwoShowsOneInterstitialEveryTwoCompletions)
{
    Start([](FirebaseRemoteConfigBase& r) { r.InterstitialLevelCompleteCounter.SetValue(2); });
    EXPECT_EQ(Play(k_SixWins), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(w.storage->TotalInterstitialsWatched(), 3);
}

TEST_F(InterstitialPacingTest, TheCountsOfTheTwoOutcomesRunApart)
{
    Start(
        [](FirebaseRemoteConfigBase& r)
        {
            r.InterstitialLevelCompleteCounter.SetValue(2);
            r.InterstitialLevelFailedCounter.SetValue(3);
        });
    // Wins at 1, 3 (count 2 due at the 2nd win); losses at 2, 4, 5 (count 3 due at the 3rd loss).
    EXPECT_EQ(Play({true, false, true, false, false}), (std::vector<int>{3, 5}));
}

TEST_F(InterstitialPacingTest, AFailedCountOfZeroNeverShowsAfterALoss)
{
    Start([](FirebaseRemoteConfigBase& r) { r.InterstitialLevelCompleteCounter.SetValue(1); });
    EXPECT_EQ(Play({false, false, true, false, true}), (std::vector<int>{3, 5}));
}

TEST_F(InterstitialPacingTest, TheDefaultsShowNothing)
{
    Start([](FirebaseRemoteConfigBase&) {});
    EXPECT_TRUE(Play(k_SixWins).empty());
    EXPECT_EQ(LoadsSinceStart(), 0);
}

TEST_F(InterstitialPacingTest, TheWelcomeLevelNeverDecidesAndTheRulesSeeTheLevelJustPlayed)
{
    Start(
        [](FirebaseRemoteConfigBase& r)
        {
            r.InterstitialLevelCompleteCounter.SetValue(1);
            r.InterstitialMinLevel.SetValue(3);
        });
    w.game->LevelLoaded(); // a second load before any outcome
    EXPECT_TRUE(w.network->interstitialShows.empty());
    // Levels 1 and 2 are below the minimum; level 3 is the first judged.
    EXPECT_EQ(Play({true, true, true, true}), (std::vector<int>{3, 4}));
    EXPECT_EQ(w.storage->CurrentLevel(), 5);
}

struct MinLevelCase
{
    int minLevel;
    bool expectShown;
};

class InterstitialMinLevelTest : public InterstitialPacingTest,
                                 public ::testing::WithParamInterface<MinLevelCase>
{
};

TEST_P(InterstitialMinLevelTest, TheMinimumLevelItselfAllowsInterstitials)
{
    const int minLevel = GetParam().minLevel;
    Start(
        [minLevel](FirebaseRemoteConfigBase& r)
        {
            r.InterstitialLevelCompleteCounter.SetValue(1);
            r.InterstitialMinLevel.SetValue(minLevel);
        });
    w.storage->SetCurrentLevel(4);
    // The win of level 4 is judged as level 4.
    EXPECT_EQ(Play({true}).size(), GetParam().expectShown ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, InterstitialMinLevelTest,
                         ::testing::Values(MinLevelCase{3, true}, MinLevelCase{4, true},
                                           MinLevelCase{5, false}));

TEST_F(InterstitialPacingTest, ADueInterstitialWithNothingLoadedWaitsAndShowsAtTheNextLevelEnd)
{
    Start([](FirebaseRemoteConfigBase& r) { r.InterstitialLevelCompleteCounter.SetValue(2); });
    w.network->interstitialAvailable = false;
    EXPECT_TRUE(Play({true, true}).empty());
    EXPECT_TRUE(w.ads->InterstitialHandler.IsInterstitialPendingToShow());
    EXPECT_EQ(w.ads->InterstitialHandler.InterstitialLevelCompleteCounter(), 0);

    // Nothing is loaded, so each of those level ends asked for a load (the network retries none itself).
    EXPECT_EQ(LoadsSinceStart(), 1);
    EXPECT_TRUE(Play({false}).empty());
    EXPECT_EQ(LoadsSinceStart(), 2);

    w.network->interstitialAvailable = true;
    EXPECT_EQ(Play({false}), std::vector<int>{1}); // a loss shows the pending one
    EXPECT_FALSE(w.ads->InterstitialHandler.IsInterstitialPendingToShow());
    // The due type's next end takes its counter from 0 to -1, reloads 2 and shows nothing: the next one
    // comes after 3 more completions.
    EXPECT_EQ(Play({true, true, true, true}), std::vector<int>{3});
}

TEST_F(InterstitialPacingTest, ADueInterstitialDuringTheCoolDownShowsOnceTheCoolDownIsOver)
{
    Start(
        [](FirebaseRemoteConfigBase& r)
        {
            r.InterstitialLevelCompleteCounter.SetValue(1);
            r.InterstitialCoolDown.SetValue(20);
            r.RewardVideoCoolDown.SetValue(0);
        });
    // Both cool-downs above 0 would make the pacing time-based; only the interstitial one is set, which
    // also does. Count-based pacing with a cool-down is judged through the handler directly.
    using Type = InterstitialHandler::InterstitialType;
    InterstitialHandler& handler = w.ads->InterstitialHandler;
    ASSERT_GT(w.storage->InterstitialCoolDownCounter, 0);
    handler.TryShowInterstitial(Type::LevelCompleted);
    EXPECT_TRUE(w.network->interstitialShows.empty());
    EXPECT_TRUE(handler.IsInterstitialPendingToShow());
    EXPECT_EQ(handler.GetInterstitialCounter(Type::LevelCompleted), 1); // reset to -1, read back as reloaded

    handler.TryShowInterstitial(Type::LevelFailed);
    EXPECT_TRUE(w.network->interstitialShows.empty());
    w.Run(20.5f);
    handler.TryShowInterstitial(Type::LevelFailed);
    EXPECT_EQ(w.network->interstitialShows.size(), 1u);
    EXPECT_FALSE(handler.IsInterstitialPendingToShow());
}

TEST_F(InterstitialPacingTest, TheRemoteSwitchStopsEveryPathIncludingAPendingInterstitial)
{
    Start([](FirebaseRemoteConfigBase& r) { r.InterstitialLevelCompleteCounter.SetValue(1); });
    w.network->interstitialAvailable = false;
    Play({true});
    ASSERT_TRUE(w.ads->InterstitialHandler.IsInterstitialPendingToShow());
    w.network->interstitialAvailable = true;
    w.Remote().IsInterstitialEnabled.SetValue(false);
    EXPECT_TRUE(Play({true, true, false}).empty());
    EXPECT_TRUE(w.ads->InterstitialHandler.IsInterstitialPendingToShow());
    w.ads->ShowInterstitial();
    w.ads->LoadInterstitial();
    EXPECT_TRUE(w.network->interstitialShows.empty());
}

TEST_F(InterstitialPacingTest, ACountChangedMidwayTakesEffectAfterTheCounterIsReset)
{
    Start([](FirebaseRemoteConfigBase& r) { r.InterstitialLevelCompleteCounter.SetValue(3); });
    Play({true}); // counter 2
    w.Remote().InterstitialLevelCompleteCounter.SetValue(1);
    // The old count runs out first (wins 2 and 3), then every win shows.
    EXPECT_EQ(Play({true, true, true, true}), (std::vector<int>{2, 3, 4}));
}

TEST_F(InterstitialPacingTest, TimeBasedPacingShowsAtTheFirstLevelEndAfterTheCoolDown)
{
    Start([](FirebaseRemoteConfigBase& r) { r.InterstitialCoolDown.SetValue(30); });
    w.Run(10.f);
    EXPECT_TRUE(Play({true, false}).empty());
    w.Run(21.f);
    EXPECT_EQ(Play({false, true}), std::vector<int>{1});
    // The displayed interstitial restarted the cool-down.
    EXPECT_EQ(w.storage->InterstitialCoolDownCounter, 30);
    EXPECT_TRUE(Play({true}).empty());
}

TEST_F(InterstitialPacingTest, TimeBasedPacingWithNothingLoadedRequestsALoad)
{
    Start([](FirebaseRemoteConfigBase& r) { r.InterstitialCoolDown.SetValue(1); });
    w.network->interstitialAvailable = false;
    w.Run(1.5f);
    EXPECT_TRUE(Play({true}).empty());
    EXPECT_EQ(LoadsSinceStart(), 1);
}

TEST_F(InterstitialPacingTest, AValueArrivingAfterWakeUpDoesNotLengthenTheStartUpWait)
{
    Start([](FirebaseRemoteConfigBase& r) { r.InterstitialCoolDown.SetValue(5); });
    w.Remote().InterstitialCoolDown.SetValue(60);
    w.Run(6.f);
    EXPECT_EQ(Play({true}), std::vector<int>{1});
}

TEST_F(InterstitialPacingTest, AWatchedRewardedVideoRestartsTheCoolDownWithItsOwnLength)
{
    Start(
        [](FirebaseRemoteConfigBase& r)
        {
            r.InterstitialCoolDown.SetValue(2);
            r.RewardVideoCoolDown.SetValue(40);
        });
    w.network->rewardVideoAvailable = true;
    w.Run(3.f);
    w.game->StartGame();
    w.game->LevelCompleted();
    w.ads->ShowRewardVideo([] {}, [] {}, "LevelCompleted_ClaimRV");
    w.network->PlayRewardVideo(true);
    EXPECT_EQ(w.storage->InterstitialCoolDownCounter, 40);
    EXPECT_EQ(w.storage->TotalVideosWatched(), 1);
    w.game->ResetGame(); // skipped: the video was watched during this level
    w.Run(30.f);
    EXPECT_TRUE(Play({true}).empty());
    w.Run(12.f);
    EXPECT_EQ(Play({true}), std::vector<int>{1});
}

TEST_F(InterstitialPacingTest, AfterAWatchedRewardedVideoTheNextLevelLoadMakesNoDecision)
{
    Start([](FirebaseRemoteConfigBase& r) { r.InterstitialLevelCompleteCounter.SetValue(1); });
    w.network->rewardVideoAvailable = true;
    w.game->StartGame();
    w.game->LevelCompleted();
    w.ads->ShowRewardVideo([] {}, [] {}, "LevelCompleted_ClaimRV");
    w.network->PlayRewardVideo(true);
    w.game->ResetGame();
    EXPECT_TRUE(w.network->interstitialShows.empty());
    EXPECT_EQ(w.ads->InterstitialHandler.GetInterstitialCounter(
                  InterstitialHandler::InterstitialType::LevelCompleted),
              1); // untouched: still the reload at its first read
    // The skip holds for one level only.
    EXPECT_EQ(Play({true}), std::vector<int>{1});
}

TEST_F(InterstitialPacingTest, AVideoClosedWithoutTheRewardChangesNothing)
{
    Start(
        [](FirebaseRemoteConfigBase& r)
        {
            r.InterstitialCoolDown.SetValue(1);
            r.RewardVideoCoolDown.SetValue(40);
        });
    w.network->rewardVideoAvailable = true;
    w.Run(1.5f);
    w.game->StartGame();
    w.game->LevelCompleted();
    w.ads->ShowRewardVideo([] {}, [] {}, "LevelCompleted_ClaimRV");
    w.network->PlayRewardVideo(false);
    EXPECT_EQ(w.storage->InterstitialCoolDownCounter, 0);
    EXPECT_EQ(w.storage->TotalVideosWatched(), 0);
    w.game->ResetGame();
    EXPECT_EQ(w.network->interstitialShows.size(), 1u);
}

} // namespace
