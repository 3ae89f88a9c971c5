// The render list's walks: joining order, members leaving mid-walk, and what the fetching walk hands ahead.

#include "engine/render/RenderList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace rk
{
namespace
{

// Walks a list of `count` members with ForEachFetchingAhead, removing member `leaver` when member
// `remover` is visited (never when either is -1), and records what was visited and fetched.
struct FetchingWalk
{
    FetchingWalk(int count, int remover, int leaver) : members(static_cast<std::size_t>(count))
    {
        for (int& member : members)
            list.Add(&member);
        list.ForEachFetchingAhead(
            [&](int& member)
            {
                const int index = static_cast<int>(&member - members.data());
                visited.push_back(index);
                if (index == remover)
                    list.Remove(&members[static_cast<std::size_t>(leaver)]);
            },
            [&](int& member, int stage)
            {
                const int index = static_cast<int>(&member - members.data());
                fetched.emplace_back(index, stage);
                // Every member is fetched before its visit, never after it.
                EXPECT_EQ(std::count(visited.begin(), visited.end(), index), 0) << index;
            });
    }

    std::vector<int> members;
    RenderList<int> list;
    std::vector<int> visited;
    std::vector<std::pair<int, int>> fetched;
};

TEST(RenderListTest, TheFetchingWalkVisitsAsForEachAndFetchesEachLaterMemberAtBothStages)
{
    struct Case
    {
        const char* name;
        int count;
        int remover;
        int leaver;
    };
    const std::vector<Case> cases = {
        {"empty", 0, -1, -1},
        {"shorter than the look-ahead", 5, -1, -1},
        {"a crowd", 100, -1, -1},
        {"a member ahead leaves before it is fetched", 100, 10, 40},
        {"a member ahead leaves after it was fetched", 100, 30, 40},
        {"a member behind leaves", 100, 50, 20},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const FetchingWalk walk(test.count, test.remover, test.leaver);
        std::vector<int> expected;
        for (int i = 0; i < test.count; ++i)
            if (i != test.leaver || test.remover > test.leaver)
                expected.push_back(i);
        EXPECT_EQ(walk.visited, expected);
        for (int i = 0; i < test.count; ++i)
        {
            for (const auto& [stage, lookAhead] : {std::pair{0, 16}, std::pair{1, 8}})
            {
                const bool reached = i >= lookAhead;
                // Taken out before the walk came within reach of it.
                const bool leftFirst = test.leaver == i && test.remover >= 0 && test.remover < i - lookAhead;
                const bool fetched =
                    std::count(walk.fetched.begin(), walk.fetched.end(), std::pair{i, stage}) == 1;
                EXPECT_EQ(fetched, reached && !leftFirst) << "member " << i << " stage " << stage;
            }
        }
    }
}

// A list of `count` members whose key is their index's remainder by three, the members with key 0 left out.
struct KeyedList
{
    explicit KeyedList(int count) : members(static_cast<std::size_t>(count))
    {
        for (int& member : members)
            list.Add(&member);
        list.KeyAll([&](const int& member) { return Index(member) % 3; });
    }

    int Index(const int& member) const { return static_cast<int>(&member - members.data()); }

    // The members a walk admitting keys other than 0 visits, and those it fetches.
    std::pair<std::vector<int>, std::vector<int>> AdmittedWalk()
    {
        std::vector<int> visited;
        std::vector<int> fetched;
        list.ForEachAdmitted([](std::int32_t key) { return key != 0; },
                             [&](int& member) { visited.push_back(Index(member)); },
                             [&](int& member, int stage)
                             {
                                 if (stage == 0)
                                     fetched.push_back(Index(member));
                             });
        return {visited, fetched};
    }

    std::vector<int> members;
    RenderList<int> list;
};

TEST(RenderListTest, TheAdmittingWalkNeitherVisitsNorFetchesMembersWhoseKeyItTurnsAway)
{
    KeyedList keyed(40);
    const auto [visited, fetched] = keyed.AdmittedWalk();
    std::vector<int> expected;
    for (int i = 1; i < 40; ++i)
        if (i % 3 != 0)
            expected.push_back(i);
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(fetched, std::vector<int>(expected.begin() + 10, expected.end()))
        << "every admitted member 16 slots on is fetched, no other";
}

TEST(RenderListTest, KeysStayWithTheirMembersAsOthersLeaveAndOnlyNewcomersAreKeyedAsNew)
{
    KeyedList keyed(9);
    // Members 0 and 4 leave: the others move up a slot or two, and must take their keys along.
    keyed.list.Remove(&keyed.members[0]);
    keyed.list.Remove(&keyed.members[4]);
    EXPECT_EQ(keyed.AdmittedWalk().first, (std::vector<int>{1, 2, 5, 7, 8}));
    keyed.list.Add(&keyed.members[0]);
    keyed.list.Add(&keyed.members[4]);
    EXPECT_EQ(keyed.AdmittedWalk().first, (std::vector<int>{1, 2, 5, 7, 8, 0, 4}))
        << "a newcomer is admitted until it has a key";
    int keyings = 0;
    keyed.list.KeyNew(
        [&](const int&)
        {
            ++keyings;
            return 0;
        });
    EXPECT_EQ(keyings, 2);
    EXPECT_EQ(keyed.AdmittedWalk().first, (std::vector<int>{1, 2, 5, 7, 8}));
    keyed.list.KeyNew([&](const int&) { return ++keyings; });
    EXPECT_EQ(keyings, 2) << "nobody joined since";
}

} // namespace
} // namespace rk
