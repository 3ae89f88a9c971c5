// The player's data through the real executable when the store file misbehaves: nothing earned is lost.

#include "engine/store/SqliteKeyValueStore.h"
#include "tests/app/RelaykickProcess.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <limits>
#include <string>

namespace app_test
{
namespace
{

using namespace std::chrono_literals;

// The file the game keeps its progress in, inside `data`.
std::filesystem::path StoreFile(const ScratchFolder& data)
{
    return data.Path() / "prefs.sqlite";
}

// A first short run, so the store file exists the way a player's does.
void CreateStore(const ScratchFolder& data)
{
    // This run counts as the first launch, so a test that calls this and plays once more finds
    // GameLaunchCount at 2.
    ASSERT_EQ(RunGame("--headless --frames 240 --data-dir " + data.Arg()).exitCode, 0);
}

TEST(RelaykickStore, CoinsWonWhileTheFileIsLockedReachItOnceItIsFree)
{
    ScratchFolder data;
    CreateStore(data);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile(data).c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes SQLite's write lock now, where a plain BEGIN would wait for the first write.
    // Until the COMMIT, no other connection can write to the file.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    RelaykickProcess game("--headless --autoplay --levels 1 --data-dir " + data.Arg());
    // The lock is held until this summary line is out, so the level is played and won with the
    // file locked. It is then released before `ended` is checked, so a failed check does not leave
    // the connection open.
    const bool ended = game.WaitForOutput("relaykick: levels started", 60s);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(ended);
    const std::optional<RunResult> result = game.Wait(10s);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->exitCode, 0) << result->output;
    // The refusal is reported once for the run, although several values had to wait for the file.
    EXPECT_EQ(Occurrences(result->output, "refused a write"), 1) << result->output;

    rk::SqliteKeyValueStore store(StoreFile(data));
    EXPECT_EQ(store.GetInt("GameLaunchCount"), 2);
    EXPECT_EQ(store.GetInt("TotalGameWins"), 1);
    EXPECT_EQ(store.GetInt("HighScoreLevel"), 2);
    const int coins = store.GetInt("CoinsAmount");
    EXPECT_GT(coins, 0);
    EXPECT_NE(result->output.find("; coins " + std::to_string(coins) + ";"), std::string::npos)
        << result->output;
}

TEST(RelaykickStore, ValuesOfAnotherTypeAreNamedOnceAndLeftAsTheyAre)
{
    ScratchFolder data;
    {
        // The inner scope ends this store before the game opens the same file.
        rk::SqliteKeyValueStore store(StoreFile(data));
        store.SetString("CoinsAmount", "lots");
        store.SetString("HighScoreLevel", "five");
    }
    const RunResult result = RunGame("--headless --frames 240 --data-dir " + data.Arg());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(Occurrences(result.output, "\"CoinsAmount\" holds a string"), 1) << result.output;
    EXPECT_EQ(Occurrences(result.output, "\"HighScoreLevel\" holds a string"), 1) << result.output;
    rk::SqliteKeyValueStore store(StoreFile(data));
    EXPECT_EQ(store.GetString("CoinsAmount"), "lots");
    EXPECT_EQ(store.GetString("HighScoreLevel"), "five");
    // The launch is still counted, so two values of the wrong type do not stop others from being
    // stored.
    EXPECT_EQ(store.GetInt("GameLaunchCount"), 1);
}

TEST(RelaykickStore, ABalanceNearTheTopOfTheRangeStopsThereOnAWin)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    ScratchFolder data;
    // With a 32-bit int this is 2147483637, so any win worth more than 10 coins would overflow a
    // plain addition. The balance has to end at exactly kMax, both in the printed summary and in
    // the file.
    rk::SqliteKeyValueStore(StoreFile(data)).SetInt("CoinsAmount", kMax - 10);
    const RunResult result = RunGame("--headless --autoplay --levels 1 --data-dir " + data.Arg());
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("levels won 1"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("; coins " + std::to_string(kMax) + ";"), std::string::npos)
        << result.output;
    EXPECT_EQ(rk::SqliteKeyValueStore(StoreFile(data)).GetInt("CoinsAmount"), kMax);
}

} // namespace
} // namespace app_test
