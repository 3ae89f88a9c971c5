/*
 * Pins down the lookup rules of ExtensionMethods on small hierarchies, then its list and callback
 * helpers on plain values. The fixture gives each hierarchy test its own world and root, and the
 * tests hang equally named objects at different depths so that only one search order gives the
 * expected result. FindDeepChild searches below its start and takes the nearest or earliest match,
 * while FindObject includes its start and takes the last. The remaining tests need no world and
 * concentrate on empty, null and out-of-range input.
 */
#include "sdk/util/ExtensionMethods.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using QuorvelSDKSlim::ExtensionMethods;

namespace
{

// A component to look up by type.
class Marker : public rk::Component
{
};

// A fresh world with one root object to hang test hierarchies under.
class HierarchyTest : public ::testing::Test
{
protected:
    rk::GameObject* Add(rk::GameObject* parent, const std::string& name)
    {
        return world.CreateGameObject(name, parent);
    }

    rk::World world{1};
    // Initialised from `world`, so it must stay declared after it.
    rk::GameObject* root = world.CreateGameObject("Root");
};

// The deeper Btn comes first in depth-first order, so a plain depth-first search would return the
// wrong one.
TEST_F(HierarchyTest, FindDeepChildPrefersADirectChildOverADeeperOneOfTheSameName)
{
    rk::GameObject* panel = Add(root, "Panel");
    Add(panel, "Btn");
    rk::GameObject* direct = Add(root, "Btn");

    EXPECT_EQ(ExtensionMethods::FindDeepChild(root->transform(), "Btn"), direct->transform());
}

// Second's Target is both shallower and created earlier, yet the one inside First must win. That
// rules out a breadth-first search as well as one by creation order.
TEST_F(HierarchyTest, FindDeepChildSearchesTheFirstChildsSubtreeCompletelyBeforeTheSecond)
{
    rk::GameObject* first = Add(root, "First");
    rk::GameObject* second = Add(root, "Second");
    Add(second, "Target");
    rk::GameObject* deep = Add(Add(first, "Inner"), "Target");

    EXPECT_EQ(ExtensionMethods::FindDeepChild(root->transform(), "Target"), deep->transform());
}

// The start itself is no candidate, unlike in FindObject, which can return its own start.
TEST_F(HierarchyTest, FindDeepChildReturnsNullForAMissingNameANullParentOrTheParentItself)
{
    Add(root, "Child");
    EXPECT_EQ(ExtensionMethods::FindDeepChild(root->transform(), "Nothing"), nullptr);
    EXPECT_EQ(ExtensionMethods::FindDeepChild(nullptr, "Child"), nullptr);
    EXPECT_EQ(ExtensionMethods::FindDeepChild(root->transform(), "Root"), nullptr);
}

// Asking for GameObject gives the object found, and any other type gives that object's component.
// Null therefore means either that the name is missing or that the object lacks the component.
TEST_F(HierarchyTest, FindDeepChildOfTypeGivesTheObjectOrItsComponentOrNull)
{
    rk::GameObject* bare = Add(root, "Bare");
    rk::GameObject* marked = Add(root, "Marked");
    Marker* marker = marked->AddComponent<Marker>();

    EXPECT_EQ(ExtensionMethods::FindDeepChild<rk::GameObject>(root->transform(), "Bare"), bare);
    EXPECT_EQ(ExtensionMethods::FindDeepChild<Marker>(root->transform(), "Marked"), marker);
    EXPECT_EQ(ExtensionMethods::FindDeepChild<Marker>(root->transform(), "Bare"), nullptr);
    EXPECT_EQ(ExtensionMethods::FindDeepChild<Marker>(root->transform(), "Missing"), nullptr);
}

// This is the opposite choice to FindDeepChild: with two objects of the same name, the later one
// in the walk is returned.
TEST_F(HierarchyTest, FindObjectReturnsTheLastMatchInDepthFirstOrder)
{
    rk::GameObject* first = Add(Add(root, "A"), "Item");
    rk::GameObject* last = Add(Add(root, "B"), "Item");
    Marker* firstMarker = first->AddComponent<Marker>();

    EXPECT_EQ(ExtensionMethods::FindObject<rk::GameObject>(root, "Item"), last);
    // The last match decides even when only an earlier one carries the component.
    EXPECT_EQ(ExtensionMethods::FindObject<Marker>(root, "Item"), nullptr);
    // Once the last match carries a marker too, the same call finds it, so the null above came
    // from the missing component and not from the name.
    Marker* lastMarker = last->AddComponent<Marker>();
    EXPECT_EQ(ExtensionMethods::FindObject<Marker>(root, "Item"), lastMarker);
    EXPECT_NE(lastMarker, firstMarker);
}

// Inactive objects are searched by default. Passing false leaves out Inside, which is active
// itself but lies under a hidden parent.
TEST_F(HierarchyTest, FindObjectIncludesTheStartAndSkipsInactiveSubtreesOnlyWhenAsked)
{
    rk::GameObject* hidden = Add(root, "Hidden");
    rk::GameObject* inside = Add(hidden, "Inside");
    hidden->SetActive(false);

    EXPECT_EQ(ExtensionMethods::FindObject<rk::GameObject>(root, "Root"), root);
    EXPECT_EQ(ExtensionMethods::FindObject<rk::GameObject>(root, "Inside"), inside);
    EXPECT_EQ(ExtensionMethods::FindObject<rk::GameObject>(root, "Inside", false), nullptr);
    EXPECT_EQ(ExtensionMethods::FindObject<rk::GameObject>(nullptr, "Inside"), nullptr);
}

// Left has no Target below it. With the last flag set, the search climbs from Left to the top and
// so reaches Right's child.
TEST_F(HierarchyTest, FindObjectGlobalStartsAtTheTopOfTheHierarchy)
{
    rk::GameObject* left = Add(root, "Left");
    rk::GameObject* right = Add(root, "Right");
    rk::GameObject* target = Add(right, "Target");

    EXPECT_EQ(ExtensionMethods::FindObject<rk::GameObject>(left, "Target"), nullptr);
    EXPECT_EQ(ExtensionMethods::FindObject<rk::GameObject>(left, "Target", true, true), target);
}

// Both neighbours of the valid range are tried, -1 and 2 for a list of two, and index 0 of an
// empty list as well.
TEST(GetItemTest, ReturnsTheElementInsideTheListAndNullOutside)
{
    int a = 1, b = 2;
    const std::vector<int*> list{&a, &b};
    struct Case
    {
        int index;
        int* expected;
    };
    for (const Case& c : {Case{0, &a}, Case{1, &b}, Case{-1, nullptr}, Case{2, nullptr}})
        EXPECT_EQ(ExtensionMethods::GetItem(list, c.index), c.expected) << "index " << c.index;
    EXPECT_EQ(ExtensionMethods::GetItem(std::vector<int*>{}, 0), nullptr);
}

// The pointer list holds a null on purpose: searching for null must still give false, and the null
// entry must not disturb the search for x. `otherX` is a separate string with equal text, so the
// value list has to compare contents.
TEST(ContainsTest, MatchesByValueAndNeverMatchesNull)
{
    std::string x = "x", y = "y", otherX = "x";
    const std::vector<std::string*> pointers{nullptr, &x};
    EXPECT_TRUE(ExtensionMethods::Contains(pointers, &x));
    EXPECT_FALSE(ExtensionMethods::Contains(pointers, &y));
    EXPECT_FALSE(ExtensionMethods::Contains(pointers, static_cast<std::string*>(nullptr)));

    const std::vector<std::string> values{"a", "x"};
    EXPECT_TRUE(ExtensionMethods::Contains(values, otherX));
    EXPECT_FALSE(ExtensionMethods::Contains(values, y));
}

// Calling an empty std::function throws, so the empty ones pass only if they are skipped. The set
// ones add 1, then 5, then 2 * 10, which makes 26.
TEST(InvokeSafeTest, CallsOnlyASetCallbackAndPassesTheValues)
{
    int calls = 0;
    ExtensionMethods::InvokeSafe(std::function<void()>{});
    ExtensionMethods::InvokeSafe(std::function<void()>([&] { ++calls; }));
    ExtensionMethods::InvokeSafe<int>(std::function<void(int)>{}, 5);
    ExtensionMethods::InvokeSafe<int>(std::function<void(int)>([&](int v) { calls += v; }), 5);
    ExtensionMethods::InvokeSafe<int, int>(
        std::function<void(int, int)>([&](int v, int w) { calls += v * w; }), 2, 10);
    EXPECT_EQ(calls, 26);
}

TEST(ForEach2Test, VisitsEveryElementInIndexOrderAndIgnoresAMissingCallback)
{
    std::vector<int> seen;
    ExtensionMethods::ForEach2<int>({3, 1, 2}, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
    // Passes by returning without a call, since there is no callback to run.
    ExtensionMethods::ForEach2<int>({3, 1, 2}, nullptr);
}

} // namespace
