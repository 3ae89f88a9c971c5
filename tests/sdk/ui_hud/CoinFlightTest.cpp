// One coin sprite's flight: its steps in turn, its end on the target, and its end when it is pooled.

#include "HudWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/gameplay/PoolManager.h"
#include "sdk/ui/CoinLerpAnim.h"

#include <glm/geometric.hpp>

namespace
{

using QuorvelSDKSlim::ePoolType;
using QuorvelSDKSlim::Animation::CoinLerpAnim;
using QuorvelSDKSlim::Animation::CoinLerpAnimData;
using QuorvelSDKSlim::Animation::SpriteLerpAnim;

// Four linear steps of 0.2 s each, so every sample below falls well inside one step.
CoinLerpAnimData Steps()
{
    CoinLerpAnimData data;
    data.InitialSizeDeltaAmount = 150.f;
    data.InitialSizeDeltaDuration = 0.2f;
    data.MoveOffset = glm::vec3(30.f, 140.f, 99.f);
    data.MoveDuration = 0.2f;
    data.FinalSizeDeltaAmount = 110.f;
    data.FinalSizeDeltaDuration = 0.2f;
    data.FinalAnimData.Duration = 0.2f;
    data.FinalAnimData.LoopCount = 3;
    return data;
}

class CoinFlightTest : public HudWorld
{
protected:
    void SetUp() override
    {
        Load();
        spawn = Rect("Level ID");
        target = Rect("Coin");
        // A scaled target: the flight ends at its size times its scale.
        target->transform()->SetLocalScale(glm::vec3(1.5f, 1.5f, 1.f));
    }

    // A sprite from the pool, placed under the top bar (which is not scaled).
    CoinLerpAnim* TakeCoin()
    {
        rk::GameObject* coin = Pools()->Dequeue(ePoolType::CoinUI);
        coin->transform()->SetParent(Find("Top Bar")->transform());
        return coin->GetComponent<CoinLerpAnim>();
    }

    SpriteLerpAnim::ArrivalCallback Count()
    {
        return [this](SpriteLerpAnim* i_Coin)
        {
            ++arrivals;
            arrived = i_Coin;
        };
    }

    static float Distance(glm::vec2 a, glm::vec2 b) { return glm::distance(a, b); }

    rk::RectTransform* spawn = nullptr;
    rk::RectTransform* target = nullptr;
    int arrivals = 0;
    SpriteLerpAnim* arrived = nullptr;
};

TEST_F(CoinFlightTest, GrowsHopsResizesThenFliesOntoTheTarget)
{
    CoinLerpAnim* coin = TakeCoin();
    rk::RectTransform* rect = coin->rectTransform.Get();
    coin->Animate(spawn, target, Steps(), Count());
    // It starts as a copy of the spawn rectangle.
    EXPECT_LT(Distance(rect->WorldPosition(), spawn->WorldPosition()), 1e-3f);
    EXPECT_EQ(rect->Size(), spawn->Size());
    const glm::vec2 start = rect->WorldPosition();

    Wait(0.3f);
    EXPECT_EQ(rect->Size(), glm::vec2(150.f));
    const glm::vec2 hop = rect->WorldPosition() - start;
    EXPECT_GT(hop.y, 0.f);
    EXPECT_LT(hop.y, 140.f);

    Wait(0.2f);
    EXPECT_LT(Distance(rect->WorldPosition() - start, {30.f, 140.f}), 1e-2f);
    EXPECT_LT(rect->Size().x, 150.f);
    EXPECT_GT(rect->Size().x, 110.f);
    EXPECT_EQ(arrivals, 0);

    Wait(0.5f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(arrived, coin);
    EXPECT_LT(Distance(rect->WorldPosition(), target->WorldPosition()), 1e-2f);
    EXPECT_LT(Distance(rect->Size(), target->Size() * 1.5f), 1e-2f);
    // The record's loop count is not applied: the coin stays where it arrived.
    Wait(0.5f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_LT(Distance(rect->WorldPosition(), target->WorldPosition()), 1e-2f);
}

TEST_F(CoinFlightTest, TheShortFormStartsFromWhereTheCoinIs)
{
    CoinLerpAnim* coin = TakeCoin();
    rk::RectTransform* rect = coin->rectTransform.Get();
    rect->SetWorldPosition({200.f, 700.f});
    coin->Animate(target, Steps(), Count());
    EXPECT_LT(Distance(rect->WorldPosition(), {200.f, 700.f}), 1e-3f);
    Wait(1.f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_LT(Distance(rect->WorldPosition(), target->WorldPosition()), 1e-2f);
}

TEST_F(CoinFlightTest, TheSpritesOwnLongFormCopiesTheSourceThenOnlyFlies)
{
    CoinLerpAnim* coin = TakeCoin();
    rk::RectTransform* rect = coin->rectTransform.Get();
    coin->SpriteLerpAnim::Animate(spawn, target, Steps().FinalAnimData, Count());
    EXPECT_LT(Distance(rect->WorldPosition(), spawn->WorldPosition()), 1e-3f);
    Wait(0.25f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_LT(Distance(rect->Size(), target->Size() * 1.5f), 1e-2f);
}

TEST_F(CoinFlightTest, ReturningACoinToThePoolEndsOnlyItsOwnFlight)
{
    CoinLerpAnim* returned = TakeCoin();
    CoinLerpAnim* flying = TakeCoin();
    returned->Animate(spawn, target, Steps(), Count());
    flying->Animate(spawn, target, Steps(), Count());
    Wait(0.3f);
    ASSERT_TRUE(rk::Tweens::IsTweening(returned));
    Pools()->Queue(ePoolType::CoinUI, returned->gameObject());
    EXPECT_FALSE(rk::Tweens::IsTweening(returned));
    EXPECT_TRUE(rk::Tweens::IsTweening(flying));
    Wait(1.f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(arrived, flying);
}

} // namespace
