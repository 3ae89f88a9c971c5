// How the player's data reaches the store: the values one outcome changes in one write, the coin balance
// held at the ends of its range.

#include "GameScene.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/store/MemoryKeyValueStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

namespace
{

// An in-memory store that records which keys reached it together: each write outside a batch is a write
// of its own, a batch is one write of every key it touched.
class RecordingStore final : public rk::KeyValueStore
{
public:
    // The list stays with the caller and is held by reference, so a test can read and clear it
    // after the store itself has been handed over.
    explicit RecordingStore(std::vector<std::set<std::string>>& writes) : m_Writes(writes) {}

    std::optional<rk::StoreValue> Read(std::string_view key) const override { return m_Values.Read(key); }
    bool Write(std::string_view key, rk::StoreValue value) override
    {
        Touch(key);
        return m_Values.Write(key, std::move(value));
    }
    bool HasKey(std::string_view key) const override { return m_Values.HasKey(key); }
    bool DeleteKey(std::string_view key) override
    {
        Touch(key);
        return m_Values.DeleteKey(key);
    }
    // Bypasses Touch, so clearing the store adds nothing to the recorded writes.
    bool DeleteAll() override { return m_Values.DeleteAll(); }
    // Batches can nest: only the EndBatch that brings the depth back to zero records a write, and
    // a batch that touched no key records none.
    void BeginBatch() override { ++m_Depth; }
    void EndBatch() override
    {
        // The exchange moves the collected keys out and leaves an empty set for the next batch.
        if (--m_Depth == 0 && !m_Batch.empty())
            m_Writes.push_back(std::exchange(m_Batch, {}));
    }

private:
    // Runs before the value store is asked, so a key counts whatever that call returns. Within a
    // batch a key touched twice still appears once, because the batch is a set.
    void Touch(std::string_view key)
    {
        if (m_Depth > 0)
            m_Batch.emplace(key);
        else
            m_Writes.push_back({std::string(key)});
    }

    rk::MemoryKeyValueStore m_Values;
    std::vector<std::set<std::string>>& m_Writes;
    std::set<std::string> m_Batch;
    int m_Depth = 0;
};

class StorageOutcomeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The store has to be in place before Launch, so that start-up already goes through it.
        // Clearing the list afterwards leaves only the writes of the outcome under test.
        rk::PlayerPrefs::Install(scene.world, std::make_unique<RecordingStore>(writes));
        scene.Launch();
        writes.clear();
    }

    GameScene scene;
    std::vector<std::set<std::string>> writes;
};

TEST_F(StorageOutcomeTest, AWinStoresItsCounterAndTheNextLevelInOneWrite)
{
    scene.game->LevelCompleted();
    const std::set<std::string> win{"TotalGameWins", "CurrentLevelAttempts", "HighScoreLevel"};
    // Fatal on purpose: with no recorded write, writes[0] below would read past the end.
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], win);
    EXPECT_EQ(scene.storage->TotalGameWins(), 1);
    EXPECT_EQ(scene.storage->HighScoreLevel(), 2);
}

TEST_F(StorageOutcomeTest, AFinalLossStoresBothAttemptCountersInOneWrite)
{
    scene.game->StartGame();
    scene.game->GameOver(true);
    const std::set<std::string> loss{"CurrentLevelAttempts", "TotalAttempts"};
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], loss);
    EXPECT_EQ(scene.storage->TotalAttempts(), 1);
}

TEST_F(StorageOutcomeTest, AddedCoinsAreHeldAtTheEndsOfTheRangeAndAnnounced)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case
    {
        const char* name;
        int balance;
        int added;
        int expected;
    };
    // The clamped cases would leave the range of int if simply added: kMax - 10 plus 50 passes the
    // top by 40, and kMin + 5 minus 50 passes the bottom by 45.
    const std::vector<Case> cases{
        {"an ordinary win", 10, 25, 35},
        {"a win near the top stops at the top", kMax - 10, 50, kMax},
        {"at the top already", kMax, 1, kMax},
        {"a debt near the bottom stops at the bottom", kMin + 5, -50, kMin},
    };
    std::vector<int> announced;
    QuorvelSDKSlim::StorageManagerBase::OnCoinsAmountChanged.Subscribe(this, [&announced](int i_Coins)
                                                                       { announced.push_back(i_Coins); });
    for (const Case& c : cases)
    {
        scene.storage->SetCoinsAmount(c.balance);
        // Drops whatever setting the starting balance announced, so the list holds only what the
        // addition announces.
        announced.clear();
        scene.storage->AddCoinsAmount(c.added);
        EXPECT_EQ(scene.storage->CoinsAmount(), c.expected) << c.name;
        // Exactly one announcement is expected, carrying the held value, even when the balance was
        // already at the top and does not change.
        EXPECT_EQ(announced, std::vector<int>{c.expected}) << c.name;
    }
}

} // namespace
