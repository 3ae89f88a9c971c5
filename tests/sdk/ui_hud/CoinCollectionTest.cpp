// The coin collection: how many sprites fly, what each arrival credits, and when the callback comes.

#include "HudWorld.h"

#include "engine/core/GameObject.h"
#include "game/config/GameConfig.h"
#include "game/core/StorageManager.h"
#include "game/gameplay/HUDManager.h"
#include "game/gameplay/PoolManager.h"

#include <algorithm>
#include <set>
#include <vector>

namespace
{

using QuorvelSDKSlim::ePoolType;
using QuorvelSDKSlim::StorageManagerBase;

// What one collection should do.
struct CollectionCase
{
    const char* name;
    int amount;
    int amountCoins;
    int sprites;
    // The change in the stored balance at each notification, in order of arrival. Sprites that
    // land after the amount is used up add no entry.
    std::vector<int> credits;
    // Arrivals so far (this one included) when the callback runs.
    int completingArrival;
};

// Repeat(4, 12, {2}) gives twelve fours and then a two, which add up to 50.
std::vector<int> Repeat(int i_Value, int i_Times, std::vector<int> i_Tail = {})
{
    std::vector<int> values(static_cast<std::size_t>(i_Times), i_Value);
    values.insert(values.end(), i_Tail.begin(), i_Tail.end());
    return values;
}

class CoinCollectionTest : public HudWorld
{
protected:
    // Short steps and a slow flight: every sprite is launched before the first one arrives.
    void SetUp() override
    {
        Load(4);
        QuorvelSDKSlim::Animation::CoinUIAnimData& data = GameConfig::Instance()->HUD.CoinUIAnimData;
        // With these values a flight lasts 3 * 0.05 + 0.6 = 0.75 s, while fifteen launches 0.02 s
        // apart take about 0.28 s. The tests rely on that gap, so keep it when changing a duration
        // or a sprite count.
        data.DelayBetweenCoins = 0.02f;
        data.AnimData.InitialSizeDeltaDuration = 0.05f;
        data.AnimData.MoveDuration = 0.05f;
        data.AnimData.FinalSizeDeltaDuration = 0.05f;
        data.AnimData.FinalAnimData.Duration = 0.6f;
        StorageManagerBase::OnCoinsAmountChanged.Subscribe(this, [this](int i_Coins) { OnCoins(i_Coins); });
        // The starting balance has to be known before the first credit, or that credit would be
        // recorded with the whole balance included.
        m_LastCoins = Storage()->CoinsAmount();
    }

    // The event is static and outlives the fixture, and the handler captures this, so it must be
    // removed before the fixture is destroyed.
    void TearDown() override { StorageManagerBase::OnCoinsAmountChanged.Unsubscribe(this); }

    void SetAmountCoins(int i_AmountCoins)
    {
        GameConfig::Instance()->HUD.CoinUIAnimData.AmountCoins = i_AmountCoins;
    }

    // Flies `i_Amount` from the level label into the counter, noting when the callback comes.
    void Collect(int i_Amount)
    {
        Hud()->AnimateCoins(i_Amount, Rect("Level ID"),
                            [this]
                            {
                                ++callbacks;
                                // The callback runs in the middle of a frame, before Watch has
                                // counted that frame's arrivals, so those are added here.
                                arrivalsAtCallback = arrivals + ArrivedThisFrame();
                                coinsAtCallback = Storage()->CoinsAmount();
                            });
    }

    // Plays `i_Seconds`, counting launches and arrivals from the pool's active list frame by frame.
    void Watch(float i_Seconds)
    {
        const int frames = static_cast<int>(i_Seconds / kFrame);
        for (int i = 0; i < frames; ++i)
        {
            // Launches and arrivals are found by comparing the active sprites before and after the
            // frame: a new one was launched, a vanished one went back to the pool.
            Frame();
            const std::set<const rk::GameObject*> now = ActiveCoins();
            for (const rk::GameObject* coin : now)
                launches += m_Active.count(coin) ? 0 : 1;
            for (const rk::GameObject* coin : m_Active)
                arrivals += now.count(coin) ? 0 : 1;
            // Replaced only after both loops have used the old set. During the next frame it is
            // also what ArrivedThisFrame compares with.
            m_Active = now;
        }
    }

    std::set<const rk::GameObject*> ActiveCoins() const
    {
        std::set<const rk::GameObject*> coins;
        for (const rk::Ref<rk::GameObject>& coin : Pools()->ActiveObjects[ePoolType::CoinUI].List)
            if (coin)
                coins.insert(coin.Get());
        return coins;
    }

    // Sprites of the last watched frame that are back in the pool by now (within the running frame).
    int ArrivedThisFrame() const
    {
        const std::set<const rk::GameObject*> now = ActiveCoins();
        return static_cast<int>(std::count_if(m_Active.begin(), m_Active.end(),
                                              [&](const rk::GameObject* coin) { return !now.count(coin); }));
    }

    std::vector<int> credits;
    int callbacks = 0;
    int launches = 0;
    int arrivals = 0;
    // Minus one marks a callback that never ran, which zero could not tell from one that ran
    // before any arrival.
    int arrivalsAtCallback = -1;
    int coinsAtCallback = -1;

private:
    void OnCoins(int i_Coins)
    {
        // The event reports the new balance, so the credit is its difference from the previous
        // one.
        credits.push_back(i_Coins - m_LastCoins);
        m_LastCoins = i_Coins;
    }

    int m_LastCoins = 0;
    std::set<const rk::GameObject*> m_Active;
};

class CoinCollectionCases : public CoinCollectionTest, public ::testing::WithParamInterface<CollectionCase>
{
};

// Every launched sprite must arrive and return to the pool, even those with nothing left to
// credit, but the callback comes once, at the arrival that completes the amount, when the full
// balance is already stored.
TEST_P(CoinCollectionCases, CreditsTheAmountOnceSpreadOverTheFirstArrivals)
{
    const CollectionCase& c = GetParam();
    SetAmountCoins(c.amountCoins);
    const int before = Storage()->CoinsAmount();
    Collect(c.amount);
    Watch(3.f);
    EXPECT_EQ(launches, c.sprites);
    EXPECT_EQ(arrivals, c.sprites);
    EXPECT_EQ(credits, c.credits);
    EXPECT_EQ(Storage()->CoinsAmount(), before + c.amount);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(arrivalsAtCallback, c.completingArrival);
    EXPECT_EQ(coinsAtCallback, before + c.amount);
    EXPECT_TRUE(ActiveCoins().empty());
}

// Each sprite carries the amount divided by the sprite count, rounded up: 50 over 15 is 4, so
// twelve arrivals bring 48, the thirteenth the last 2, and two more bring nothing. Seven coins
// need only seven sprites of 1 each, and a configured count of 0 still sends one sprite with all
// 9.
INSTANTIATE_TEST_SUITE_P(Amounts, CoinCollectionCases,
                         ::testing::Values(CollectionCase{"FiftyInFifteenSprites", 50, 15, 15,
                                                          Repeat(4, 12, {2}), 13},
                                           CollectionCase{"FiftyInTenSprites", 50, 10, 10, Repeat(5, 10), 10},
                                           CollectionCase{"FewerCoinsThanSprites", 7, 15, 7, Repeat(1, 7), 7},
                                           CollectionCase{"NoSpriteCountConfigured", 9, 0, 1, {9}, 1}),
                         [](const auto& i_Info) { return std::string(i_Info.param.name); });

// The callback is checked right after the call, with no frame in between, for zero as well as for
// a negative amount. The second of play afterwards shows that no sprite follows late.
TEST_F(CoinCollectionTest, NothingToCreditCallsBackAtOnceWithoutFlying)
{
    SetAmountCoins(15);
    for (const int amount : {0, -5})
    {
        const int before = callbacks;
        Collect(amount);
        EXPECT_EQ(callbacks, before + 1) << amount;
    }
    Watch(1.f);
    EXPECT_EQ(launches, 0);
    EXPECT_TRUE(credits.empty());
}

TEST_F(CoinCollectionTest, NothingToCreditLeavesACollectionInFlightWhole)
{
    SetAmountCoins(10);
    const int before = Storage()->CoinsAmount();
    Collect(50);
    // Long enough for some sprites to be in the air, too short for one to arrive.
    Watch(0.1f);
    Collect(0);
    Watch(3.f);
    EXPECT_EQ(Storage()->CoinsAmount(), before + 50);
    // One callback comes at once from the empty collection, the other when the 50 coins are
    // complete.
    EXPECT_EQ(callbacks, 2);
}

// The first collection's 10 coins are never credited and its callback never runs, yet its five
// sprites keep flying and count as arrivals for the second. Twenty coins over five sprites make 4
// each, and the last five arrivals add nothing.
TEST_F(CoinCollectionTest, ASecondCollectionTakesOverTheCounterAndTheCallback)
{
    SetAmountCoins(5);
    const int before = Storage()->CoinsAmount();
    int firstCallbacks = 0;
    Hud()->AnimateCoins(10, Rect("Level ID"), [&] { ++firstCallbacks; });
    Collect(20);
    Watch(3.f);
    // Ten sprites share the second amount (4 each): the first five arrivals complete it.
    EXPECT_EQ(credits, Repeat(4, 5));
    EXPECT_EQ(Storage()->CoinsAmount(), before + 20);
    EXPECT_EQ(firstCallbacks, 0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(arrivals, 10);
}

} // namespace
