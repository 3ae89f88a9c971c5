// The shared animator behaviour (start time, ids, game reset, enable and disable), seen through Mover.

#include "AnimatorWorld.h"

#include "engine/tween/Tweens.h"
#include "sdk/ui/Mover.h"
#include "sdk/util/TweenIDs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace
{

using QuorvelSDKSlim::AnimatorBase;
using QuorvelSDKSlim::Mover;

// A linear one-second move from x = 0 to x = 4, started on enable.
void MoveToFour(Mover& i_Mover)
{
    i_Mover.FinalPosition = {4.f, 0.f, 0.f};
    i_Mover.Duration = 1.f;
    i_Mover.Ease = rk::Ease::Linear;
    i_Mover.PlayOnEnable = true;
}

float X(const Mover* i_Mover)
{
    return i_Mover->transform()->position().x;
}

// The integer id the running tween carries, if any.
std::optional<int> TagOf(const Mover* i_Mover)
{
    // The handle does not keep the tween alive. A tween that is gone gives the same empty result
    // as an untagged one, so callers check first that it is active.
    const auto tween = i_Mover->Tween.Lock();
    return tween ? tween->settings().intId : std::nullopt;
}

// Places movers that start from the one-second move to x = 4.
class MoverWorld : public AnimatorWorld
{
protected:
    // A mover at `i_Position` (under `i_Parent` when given) set up by MoveToFour, then by `i_Also`.
    Mover* PlaceMoveToFour(const std::function<void(Mover&)>& i_Also, glm::vec3 i_Position = {},
                           rk::GameObject* i_Parent = nullptr)
    {
        return Place<Mover>(
            i_Position,
            [&](Mover& m)
            {
                // Runs first so that i_Also can override any of these fields.
                MoveToFour(m);
                i_Also(m);
            },
            i_Parent);
    }
};

class MoverTest : public MoverWorld
{
};

// A table of cases run on movers.
template <class Case>
class MoverTable : public MoverWorld, public ::testing::WithParamInterface<Case>
{
};

TEST_F(MoverTest, PlayOnEnableMovesFromTheWokenPositionToTheFinalOne)
{
    // Halfway from (1, 2, 0) to (4, 0, 0) is x = 2.5 and y = 1, so the start must be the placed
    // position and not the origin.
    Mover* mover = Place<Mover>({1.f, 2.f, 0.f}, MoveToFour);
    EXPECT_TRUE(mover->m_IsPlaying);
    Run(0.5);
    EXPECT_NEAR(X(mover), 2.5f, 1e-4f);
    EXPECT_NEAR(mover->transform()->position().y, 1.f, 1e-4f);
    Run(0.5);
    EXPECT_EQ(mover->transform()->position(), glm::vec3(4.f, 0.f, 0.f));
}

TEST_F(MoverTest, WithoutPlayOnEnableNothingMovesUntilStarted)
{
    Mover* mover = PlaceMoveToFour([](Mover& m) { m.PlayOnEnable = false; });
    Run(0.5);
    EXPECT_FLOAT_EQ(X(mover), 0.f);
    EXPECT_FALSE(mover->m_IsPlaying);
    // Starting by hand plays the same move: a quarter of the way to 4 is 1.
    mover->StartAnimation();
    Run(0.25);
    EXPECT_NEAR(X(mover), 1.f, 1e-4f);
}

// One choice of space for the final position, with the world x it should lead to.
struct SpaceCase
{
    const char* name;
    bool isLocal;
    bool isRelative;
    // World x at the end, for an object woken at world x = 12 under a parent at x = 10, moving to 4.
    float endX;
};

using MoverSpaceTable = MoverTable<SpaceCase>;

TEST_P(MoverSpaceTable, TheFinalPositionIsReadInTheChosenSpace)
{
    const SpaceCase& c = GetParam();
    // The parent at 10 gives the mover a local x of 2. A local target of 4 ends at 10 + 4 = 14.
    // Relative moves add 4 to the start: 12 + 4 = 16 in world space, and 10 + 2 + 4 = 16 in local
    // space, equal because the parent is shifted but not turned or scaled.
    rk::GameObject* parent = world.CreateGameObject("Parent");
    parent->transform()->SetPosition({10.f, 0.f, 0.f});
    Mover* mover = PlaceMoveToFour(
        [&](Mover& m)
        {
            m.IsLocal = c.isLocal;
            m.IsRelative = c.isRelative;
        },
        {12.f, 0.f, 0.f}, parent);
    Run(1.0);
    EXPECT_FLOAT_EQ(X(mover), c.endX);
    // Whatever the space, the reset returns to the position the object woke at.
    mover->ResetValues();
    EXPECT_FLOAT_EQ(X(mover), 12.f);
}

INSTANTIATE_TEST_SUITE_P(Spaces, MoverSpaceTable,
                         ::testing::Values(SpaceCase{"World", false, false, 4.f},
                                           SpaceCase{"Local", true, false, 14.f},
                                           SpaceCase{"WorldRelative", false, true, 16.f},
                                           SpaceCase{"LocalRelative", true, true, 16.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverTest, RestartingARunningMoverSnapsToTheOldEndThenBackThenMovesAgain)
{
    Mover* mover = Place<Mover>({}, MoveToFour);
    Run(0.5);
    // No point of the move has x = -1, so this value would remain if the callback never ran.
    float xWhenOldMoveEnded = -1.f;
    // Samples the position from inside StartAnimation. Reading 4 there and 0 afterwards shows the
    // order: the old move is completed first, then the mover goes back to its start.
    mover->Tween.OnComplete([&] { xWhenOldMoveEnded = X(mover); });
    mover->StartAnimation();
    EXPECT_FLOAT_EQ(xWhenOldMoveEnded, 4.f);
    EXPECT_FLOAT_EQ(X(mover), 0.f);
    EXPECT_TRUE(mover->m_IsPlaying);
    Run(0.5);
    EXPECT_NEAR(X(mover), 2.f, 1e-4f);
}

struct StartTimeCase
{
    const char* name;
    // A share of the first cycle, not seconds: 0.25 of a two-second cycle starts at 0.5 s. Both 0
    // and 1 start at the beginning.
    float startTime;
    // Seconds into the two-second first cycle where the tween starts.
    float startsAt;
};

using StartTimeTable = MoverTable<StartTimeCase>;

TEST_P(StartTimeTable, ANewTweenStartsAtItsShareOfTheFirstCycleAndPlaysOn)
{
    const StartTimeCase& c = GetParam();
    Mover* mover = PlaceMoveToFour(
        [&](Mover& m)
        {
            m.Duration = 2.f;
            m.StartTime = c.startTime;
        });
    ASSERT_TRUE(mover->Tween.IsActive());
    EXPECT_FLOAT_EQ(mover->Tween.Elapsed(), c.startsAt);
    // Covering 4 units in 2 s means 2 units per second. The "Half" case starts at 1 s with x = 2
    // and reaches 3 after another 0.5 s.
    EXPECT_NEAR(X(mover), 2.f * c.startsAt, 1e-4f);
    Run(0.5);
    EXPECT_NEAR(X(mover), 2.f * (c.startsAt + 0.5f), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(StartTimes, StartTimeTable,
                         ::testing::Values(StartTimeCase{"Half", 0.5f, 1.f},
                                           StartTimeCase{"Quarter", 0.25f, 0.5f},
                                           StartTimeCase{"Zero", 0.f, 0.f}, StartTimeCase{"One", 1.f, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverTest, ARandomStartTimeIsDrawnOnWakeAndUsedByTheTween)
{
    Mover* mover = PlaceMoveToFour([](Mover& m) { m.RandomStartTime = true; });
    EXPECT_GT(mover->StartTime, 0.f);
    EXPECT_LT(mover->StartTime, 1.f);
    // The move lasts one second, so the drawn share and the elapsed seconds are the same number.
    EXPECT_FLOAT_EQ(mover->Tween.Elapsed(), mover->StartTime);
}

TEST_F(MoverTest, LoopCountAndLoopTypeReachTheTween)
{
    Mover* mover = PlaceMoveToFour(
        [](Mover& m)
        {
            m.LoopCount = 2;
            m.LoopType = rk::LoopType::Yoyo;
        });
    // The first cycle goes from 0 to 4 and the second comes back, so 1.5 s is halfway home at x =
    // 2. After 2 s the mover is at 0 again and its tween has ended.
    Run(1.5);
    EXPECT_NEAR(X(mover), 2.f, 1e-4f);
    Run(0.5);
    EXPECT_FLOAT_EQ(X(mover), 0.f);
    EXPECT_FALSE(mover->Tween.IsActive());
}

// One combination of the two id fields and the tag the tween should carry; an empty tag means it
// carries none.
struct TagCase
{
    const char* name;
    bool useTweenID;
    int id;
    int tweenID;
    std::optional<int> tag;
};

using TagTable = MoverTable<TagCase>;

TEST_P(TagTable, TheTweenCarriesTheFinalIdUnlessItIsTheNoIdValue)
{
    const TagCase& c = GetParam();
    Mover* mover = PlaceMoveToFour(
        [&](Mover& m)
        {
            m.UseTweenID = c.useTweenID;
            m.Id = c.id;
            m.TweenID = c.tweenID;
        });
    // Without a live tween TagOf would also return nothing, and the untagged case would pass for
    // the wrong reason.
    ASSERT_TRUE(mover->Tween.IsActive());
    EXPECT_EQ(TagOf(mover), c.tag);
    // FinalID returns the chosen field as it is, even when that is k_NoId and the tween stays
    // untagged.
    EXPECT_EQ(mover->FinalID(), c.useTweenID ? c.tweenID : c.id);
}

// The registry tags are written out as -80 and -90, so renumbering those ids fails here.
// UseTweenID alone decides which field counts: the free 7 is ignored once it is true.
INSTANTIATE_TEST_SUITE_P(
    Tags, TagTable,
    ::testing::Values(TagCase{"NoIdLeavesItUntagged", false, AnimatorBase::k_NoId, TweenIDsBase::Default, {}},
                      TagCase{"FreeId", false, 7, TweenIDsBase::Default, 7},
                      TagCase{"RegistryIdWinsOverTheFreeOne", true, 7, TweenIDsBase::Default, -80},
                      TagCase{"RegistryIdNoKillOnReset", true, AnimatorBase::k_NoId,
                              TweenIDsBase::NoKillOnReset, -90}),
    [](const auto& info) { return std::string(info.param.name); });

struct ResetCase
{
    const char* name;
    bool useTweenID;
    // Goes into TweenID or Id, depending on useTweenID.
    int id;
    // Whether the move keeps running through the reset (and so keeps its pose).
    bool keepsRunning;
    // Whether the move was completed (jumped to its end) during the reset.
    bool completed;
};

using GameResetTable = MoverTable<ResetCase>;

TEST_P(GameResetTable, AGameResetStopsAndResetsEveryAnimatorExceptTheSparedOnes)
{
    const ResetCase& c = GetParam();
    Mover* mover = PlaceMoveToFour(
        [&](Mover& m)
        {
            // The conditional yields the field itself, so the assignment on the next line sets the
            // one that UseTweenID makes count and leaves the other at its default.
            m.UseTweenID = c.useTweenID;
            (c.useTweenID ? m.TweenID : m.Id) = c.id;
        });
    Run(0.5);
    // Shared, as a spared move still completes when the world is torn down after the test.
    const auto completed = std::make_shared<bool>(false);
    // Tells the two ways of stopping apart: a killed move does not fire this, a completed one
    // does. The final pose alone would not show it, as both end at 0 after the reset.
    mover->Tween.OnComplete([completed] { *completed = true; });
    ResetGame();
    EXPECT_EQ(mover->Tween.IsActive(), c.keepsRunning);
    EXPECT_EQ(mover->m_IsPlaying, c.keepsRunning);
    EXPECT_EQ(*completed, c.completed);
    // A spared move stays at 2, its halfway point, and reaches 3 a quarter of a second later. The
    // others are back at 0 and must stay there.
    EXPECT_NEAR(X(mover), c.keepsRunning ? 2.f : 0.f, 1e-4f);
    Run(0.25);
    EXPECT_NEAR(X(mover), c.keepsRunning ? 3.f : 0.f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, GameResetTable,
    ::testing::Values(ResetCase{"DefaultRegistryId", true, TweenIDsBase::Default, false, false},
                      ResetCase{"Untagged", false, AnimatorBase::k_NoId, false, false},
                      ResetCase{"FreeId", false, 7, false, false},
                      ResetCase{"NoKillOnReset", true, TweenIDsBase::NoKillOnReset, true, false},
                      ResetCase{"RateUsRays", true, TweenIDsBase::RateUsRays, true, false},
                      // Spared by the kill-all but reset by its own handler, which completes it first.
                      ResetCase{"Example", true, TweenIDs::Example, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoverTest, DisablingCompletesTheMoveAndStopsFollowingResetsUntilEnabledAgain)
{
    Mover* mover = Place<Mover>({}, MoveToFour);
    Run(0.5);
    // Disabling jumps to the end, x = 4, instead of freezing the move at 2.
    mover->SetEnabled(false);
    EXPECT_FLOAT_EQ(X(mover), 4.f);
    EXPECT_FALSE(mover->m_IsPlaying);
    // While disabled the mover no longer listens, so the reset leaves it at 4 instead of returning
    // it to 0.
    ResetGame();
    EXPECT_FLOAT_EQ(X(mover), 4.f);
    // PlayOnEnable starts the move afresh from the woken position, not from the 4 where it was
    // left, and the mover follows resets again.
    mover->SetEnabled(true);
    EXPECT_FLOAT_EQ(X(mover), 0.f);
    Run(0.5);
    EXPECT_NEAR(X(mover), 2.f, 1e-4f);
    ResetGame();
    EXPECT_FLOAT_EQ(X(mover), 0.f);
}

// Counts the restart hook.
class CountingMover : public Mover
{
public:
    // Replaces the inherited hook without calling it, so the test sees nothing but the count.
    void SetRestartAction() override { ++restartActions; }
    int restartActions = 0;
};

TEST_F(MoverTest, TheRestartHookRunsOnceWhenTheComponentStarts)
{
    CountingMover* mover = Place<CountingMover>({}, MoveToFour);
    // Placing has already woken and enabled the component, but its start comes with the first
    // frame.
    EXPECT_EQ(mover->restartActions, 0);
    Run(kFrame);
    EXPECT_EQ(mover->restartActions, 1);
    // A component starts once in its life, so enabling it again must not run the hook a second
    // time.
    mover->SetEnabled(false);
    mover->SetEnabled(true);
    Run(kFrame);
    EXPECT_EQ(mover->restartActions, 1);
}

} // namespace
