/*
 * Checks the storage manager against the preferences behind it: defaults, how one setter updates
 * other counters, strict reading of flags, the coins event and the cool-down. The fixture adds one
 * manager to a new world, and tests then seed or read preferences directly by key, which shows
 * what was really stored and not just what the getters report. The key strings must therefore
 * match those the manager uses.
 */
#include "game/core/StorageManager.h"

#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <vector>

using QuorvelSDKSlim::StorageManager;
using QuorvelSDKSlim::StorageManagerBase;

namespace
{

// A fresh world with an in-memory store and one storage manager, woken unless told otherwise.
class StorageManagerTest : public ::testing::Test
{
protected:
    // With wake false the load batch is left open on return, so the manager sleeps until the
    // caller runs EndLoadBatch.
    StorageManager* AddStorage(bool wake = true)
    {
        if (!wake)
            world.BeginLoadBatch();
        auto* storage = world.CreateGameObject("Storage")->AddComponent<StorageManager>();
        return storage;
    }

    rk::World world{1};
};

TEST_F(StorageManagerTest, AFreshInstallReadsItsDefaults)
{
    StorageManager* storage = AddStorage(false);
    EXPECT_EQ(storage->GameLaunchCount(), 0) << "before the wake";
    world.EndLoadBatch();

    struct Case
    {
        const char* name;
        int actual;
        int expected;
    };
    // Gathered after the wake, so the launch count is already 1. Flags are held as int, where true
    // becomes 1 and false 0, which lets one table cover flags and numbers.
    const std::vector<Case> cases{
        {"GameLaunchCount", storage->GameLaunchCount(), 1},
        {"IsFirstLaunch", storage->IsFirstLaunch(), true},
        {"HighScoreLevel", storage->HighScoreLevel(), storage->DefaultStartlevel},
        {"DefaultStartlevel", storage->DefaultStartlevel, 1},
        {"IsVibrationOn", storage->IsVibrationOn(), true},
        {"IsSFXMuted", storage->IsSFXMuted(), false},
        {"IsMusicMuted", storage->IsMusicMuted(), false},
        {"CoinsAmount", storage->CoinsAmount(), 0},
        {"CurrentLevelAttempts", storage->CurrentLevelAttempts(), 0},
        {"TotalAttempts", storage->TotalAttempts(), 0},
        {"TotalGameWins", storage->TotalGameWins(), 0},
        {"HighScore", storage->HighScore(), 0},
        {"TotalVideosWatched", storage->TotalVideosWatched(), 0},
        {"TotalInterstitialsWatched", storage->TotalInterstitialsWatched(), 0},
        {"IsFirstAttempt", storage->IsFirstAttempt(), true},
        {"IsHintDone", storage->IsHintDone(), 0},
        {"ExtendedVariablePersistent", storage->ExtendedVariablePersistent(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST_F(StorageManagerTest, TheSecondLaunchIsNoLongerTheFirst)
{
    // Stands for an earlier launch; the wake adds one, giving 2, and only a count of 1 is a first
    // launch.
    rk::PlayerPrefs::SetInt("GameLaunchCount", 1);
    StorageManager* storage = AddStorage();
    EXPECT_EQ(storage->GameLaunchCount(), 2);
    EXPECT_FALSE(storage->IsFirstLaunch());
}

TEST_F(StorageManagerTest, CurrentLevelSetterResetsAttemptsOnChangeAndOnlyRaisesTheHighScoreLevel)
{
    struct Case
    {
        const char* name;
        int heldLevel;
        int storedHighScoreLevel;
        int newLevel;
        int expectedAttempts;
        int expectedHighScoreLevel;
    };
    // The preset attempts are 3 in each case. Setting 4 over 4 keeps them; 6 to 5 clears them but
    // leaves the high score level at 7; 7 to 8 clears them and raises it to 8; 2 to 5 only meets
    // the stored 5.
    const std::vector<Case> cases{
        {"same level keeps the attempts", 4, 4, 4, 3, 4},
        {"lower level resets attempts, keeps the high score", 6, 7, 5, 0, 7},
        {"higher level resets attempts and raises the high score", 7, 7, 8, 0, 8},
        {"equal to the high score leaves it", 2, 5, 5, 0, 5},
    };
    StorageManager* storage = AddStorage();
    for (const Case& c : cases)
    {
        // The held level is set before the two preferences are seeded, because this setter may
        // itself clear the attempts and raise the high score level, which would spoil the seeded
        // values.
        storage->SetCurrentLevel(c.heldLevel);
        rk::PlayerPrefs::SetInt("HighScoreLevel", c.storedHighScoreLevel);
        rk::PlayerPrefs::SetInt("CurrentLevelAttempts", 3);
        storage->SetCurrentLevel(c.newLevel);
        EXPECT_EQ(storage->CurrentLevel(), c.newLevel) << c.name;
        EXPECT_EQ(storage->CurrentLevelAttempts(), c.expectedAttempts) << c.name;
        EXPECT_EQ(rk::PlayerPrefs::GetInt("HighScoreLevel", -1), c.expectedHighScoreLevel) << c.name;
    }
}

TEST_F(StorageManagerTest, CurrentScoreRaisesTheHighScoreOnly)
{
    StorageManager* storage = AddStorage();
    storage->SetCurrentScore(30);
    // The lower score replaces the current one but not the high score, which stays at 30.
    storage->SetCurrentScore(10);
    EXPECT_EQ(storage->CurrentScore(), 10);
    EXPECT_EQ(storage->HighScore(), 30);
}

TEST_F(StorageManagerTest, SessionCountersFeedThePersistentCountersOnlyWhenTheyGrow)
{
    StorageManager* storage = AddStorage();
    storage->SetGameOverSessionAttempts(0);
    storage->SetGameWonSessionAttempts(0);
    EXPECT_TRUE(storage->IsFirstAttempt()) << "setting 0 at start-up changes nothing";
    EXPECT_EQ(storage->TotalAttempts(), 0);

    storage->SetGameOverSessionAttempts(1);
    EXPECT_EQ(storage->CurrentLevelAttempts(), 1);
    EXPECT_EQ(storage->TotalAttempts(), 1);
    EXPECT_FALSE(storage->IsFirstAttempt());

    // From 1 to 1 and then to 0 there is no growth, so the total stays 1 although the session
    // counter itself does take the 0.
    storage->SetGameOverSessionAttempts(1);
    storage->SetGameOverSessionAttempts(0);
    EXPECT_EQ(storage->TotalAttempts(), 1) << "equal or lower values change no persistent counter";
    EXPECT_EQ(storage->GameOverSessionAttempts(), 0);

    storage->SetGameWonSessionAttempts(1);
    // The repeated value is not a second win: only the step from 0 to 1 was counted.
    storage->SetGameWonSessionAttempts(1);
    EXPECT_EQ(storage->TotalGameWins(), 1);
}

TEST_F(StorageManagerTest, AWinAloneEndsTheFirstAttempt)
{
    StorageManager* storage = AddStorage();
    storage->SetGameWonSessionAttempts(1);
    EXPECT_FALSE(storage->IsFirstAttempt());
}

TEST_F(StorageManagerTest, OnlyAStoredOneReadsAsTrue)
{
    struct Case
    {
        int stored;
        bool expected;
    };
    // A stored value counts as true only when it equals 1, so 2 and -1 read as false, unlike in a
    // plain conversion to bool. The default matters only when the key is absent: a stored 0 for
    // IsVibrationOn reads as false despite its default of true.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}})
    {
        rk::PlayerPrefs::SetInt("IsMusicMuted", c.stored);
        rk::PlayerPrefs::SetInt("IsVibrationOn", c.stored);
        EXPECT_EQ(StorageManagerBase::GetBool("IsMusicMuted", false), c.expected) << c.stored;
        EXPECT_EQ(StorageManagerBase::GetBool("IsVibrationOn", true), c.expected) << c.stored;
    }
    EXPECT_TRUE(StorageManagerBase::GetBool("Absent", true));
    StorageManagerBase::SetBool("Flag", true);
    EXPECT_EQ(rk::PlayerPrefs::GetInt("Flag", -1), 1);
    StorageManagerBase::SetBool("Flag", false);
    EXPECT_EQ(rk::PlayerPrefs::GetInt("Flag", -1), 0);
}

TEST_F(StorageManagerTest, CoinsEventFiresAfterTheStoreEvenForTheSameValue)
{
    StorageManager* storage = AddStorage();
    // Each pair holds the amount passed to the handler and the amount stored at that moment. An
    // event raised before the store would not show 25 twice in the first pair, and the second pair
    // shows that setting an equal amount is announced as well.
    std::vector<std::pair<int, int>> raised;
    int owner = 0;
    StorageManagerBase::OnCoinsAmountChanged.Subscribe(
        &owner, [&](int coins) { raised.emplace_back(coins, rk::PlayerPrefs::GetInt("CoinsAmount", -1)); });
    storage->SetCoinsAmount(25);
    storage->SetCoinsAmount(25);
    EXPECT_EQ(raised, (std::vector<std::pair<int, int>>{{25, 25}, {25, 25}}));
}

TEST_F(StorageManagerTest, CoolDownDropsEveryThreeFramesOfFourTenthsDroppingTheExcess)
{
    // Frames of 0.4 s must reach the scripts unclamped.
    world.time().maximumDeltaTime = 0.5f;
    StorageManager* storage = AddStorage();
    // Three frames add up to 1.2 seconds, which passes one second and lowers the counter by 1. The
    // extra 0.2 is dropped, so the sum restarts at 0 and the drops fall on frames 3, 6 and 9;
    // carried over, it would bring the second drop forward to frame 5.
    storage->InterstitialCoolDownCounter = 3;
    std::vector<int> dropFrames;
    int last = 3;
    // Runs three frames beyond the last drop to show that the counter stops at 0 and does not go
    // negative.
    for (int frame = 1; frame <= 12; ++frame)
    {
        world.RunFrame(0.4f);
        if (storage->InterstitialCoolDownCounter != last)
            dropFrames.push_back(frame);
        last = storage->InterstitialCoolDownCounter;
    }
    EXPECT_EQ(dropFrames, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(storage->InterstitialCoolDownCounter, 0);
}

TEST_F(StorageManagerTest, DeveloperOperationsClearTheStoreAndOpenTheDataFolder)
{
    std::string opened;
    world.application().persistentDataPath = "/tmp/relaykick";
    world.application().urlOpener = [&](const std::string& url)
    {
        opened = url;
        return true;
    };
    StorageManager* storage = AddStorage();
    storage->SetCoinsAmount(9);
    storage->DeleteAllKeys();
    EXPECT_FALSE(rk::PlayerPrefs::HasKey("CoinsAmount"));
    storage->OpenPersistentPath();
    EXPECT_EQ(opened, "file:///tmp/relaykick");
}

} // namespace
