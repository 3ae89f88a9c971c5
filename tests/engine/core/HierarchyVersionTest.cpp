/*
 * Checks the number a world gives out as its hierarchy version. It has to differ after a change to
 * which objects and components exist or how they are arranged, and stay equal while objects only
 * move, scale or switch on and off. Each check reads the version before and after on the same
 * tree; the last test compares separate worlds.
 */
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

class Marker : public rk::Component
{
};

// A root with two children, the second with a marker component, in a fresh world.
struct SmallTree
{
    // Has to stay the first member: the others are created in it, and members are initialised in
    // order of declaration.
    rk::World world{1};
    rk::GameObject* root = world.CreateGameObject("root");
    rk::GameObject* first = world.CreateGameObject("first", root);
    rk::GameObject* second = world.CreateGameObject("second", root);
    Marker* marker = second->AddComponent<Marker>();
};

// One edit to a SmallTree, with a text that names it when its check fails.
struct Change
{
    std::string what;
    std::function<void(SmallTree&)> apply;
};

TEST(HierarchyVersionTest, ChangesWhenObjectsOrComponentsComeGoOrMoveInTheTree)
{
    const std::vector<Change> changes{
        {"a new root", [](SmallTree& t) { t.world.CreateGameObject("new"); }},
        {"a new child", [](SmallTree& t) { t.world.CreateGameObject("new", t.first); }},
        {"a new component", [](SmallTree& t) { t.first->AddComponent<Marker>(); }},
        {"a re-parented child", [](SmallTree& t) { t.second->transform()->SetParent(t.first->transform()); }},
        {"a child made a root", [](SmallTree& t) { t.second->transform()->SetParent(nullptr); }},
        {"siblings reordered", [](SmallTree& t) { t.second->transform()->SetSiblingIndex(0); }},
        {"an object destroyed now", [](SmallTree& t) { t.world.DestroyImmediate(t.first); }},
        {"a component destroyed now", [](SmallTree& t) { t.world.DestroyImmediate(t.marker); }},
        {"an object destroyed at the frame's end",
         [](SmallTree& t)
         {
             // Destroy only queues, so a frame has to run before the object leaves. The frame by
             // itself does not alter the version, as the next test shows.
             t.world.Destroy(t.first);
             t.world.RunFrame(0.02f);
         }},
        {"an object kept across loads", [](SmallTree& t) { t.world.DontDestroyOnLoad(t.root); }},
    };
    for (const Change& change : changes)
    {
        // A new tree for each change, so that no edit builds on an earlier one, such as using
        // `first` after it was destroyed.
        auto fresh = std::make_unique<SmallTree>();
        const std::uint64_t before = fresh->world.HierarchyVersion();
        change.apply(*fresh);
        EXPECT_NE(fresh->world.HierarchyVersion(), before) << change.what;
    }
}

TEST(HierarchyVersionTest, StaysWhileObjectsOnlyMoveOrSwitch)
{
    SmallTree tree;
    const std::uint64_t before = tree.world.HierarchyVersion();
    tree.first->transform()->SetPosition({1.f, 2.f, 3.f});
    tree.second->transform()->SetLocalScale(glm::vec3(2.f));
    // Both switches are flipped, on the object and on the component, and a frame runs; none of
    // this adds, removes or reorders anything.
    tree.first->SetActive(false);
    tree.first->SetActive(true);
    tree.marker->SetEnabled(false);
    tree.world.RunFrame(0.02f);
    EXPECT_EQ(tree.world.HierarchyVersion(), before);
}

TEST(HierarchyVersionTest, ANewWorldNeverRepeatsAnEarlierWorldsVersion)
{
    std::vector<std::uint64_t> seen;
    for (int i = 0; i < 3; ++i)
    {
        rk::World world{1};
        world.CreateGameObject("same");
        // The worlds are built in the same way, so a counter that began at the same value in each
        // would repeat here.
        for (std::uint64_t earlier : seen)
            EXPECT_NE(world.HierarchyVersion(), earlier);
        seen.push_back(world.HierarchyVersion());
    }
}

} // namespace
