// The world's per-pass lists: who is called, after disables and destroys in the middle of a pass, and
// how batches of destroyed objects leave their parents and scenes.

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

// The records are globals so that they can still be read after the components, or a whole world,
// are gone.
std::vector<std::string> g_PassCalls;
std::vector<std::string> g_Destroyed;

// Records each per-frame hook it overrides as "<object>.<hook>" and runs an optional action in Update.
class Recorder : public rk::Component
{
public:
    // Runs after "Update" has been logged, so the call is on record whatever the action does to
    // the objects.
    std::function<void()> onUpdate;

    void FixedUpdate() override { Log("FixedUpdate"); }
    void Update() override
    {
        Log("Update");
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDestroy() override { g_Destroyed.push_back(name()); }

protected:
    void Log(const char* hook) { g_PassCalls.push_back(name() + "." + hook); }
};

// Overrides one hook only, in a class between it and the base.
class UpdatesOnly : public rk::Component
{
public:
    void Update() override { g_PassCalls.push_back(name() + ".Update"); }
};

// Inherits its only hook from the class above it.
class InheritsUpdate final : public UpdatesOnly
{
};

// Overrides the fixed step only.
class StepsOnly final : public rk::Component
{
public:
    void FixedUpdate() override { g_PassCalls.push_back(name() + ".FixedUpdate"); }
};

// Gives each test its own world and empty records. The helpers build named objects with recorders
// and read back the order of children or roots.
class FrameListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A world logs OnDestroy calls while it is torn down, after the previous test's body has
        // ended, so leftovers have to be cleared here.
        g_PassCalls.clear();
        g_Destroyed.clear();
    }

    // Objects named `names`, each with a Recorder, started and with the record cleared.
    std::vector<Recorder*> Recorders(const std::vector<std::string>& names, rk::GameObject* parent = nullptr)
    {
        std::vector<Recorder*> made;
        for (const std::string& name : names)
            made.push_back(world.CreateGameObject(name, parent)->AddComponent<Recorder>());
        // This frame gets the first-time calls out of the way, and what it logs is dropped below.
        // At 1 ms it is far shorter than a fixed step, so tests that go on with such frames expect
        // Update and LateUpdate but no FixedUpdate.
        world.RunFrame(0.001f);
        g_PassCalls.clear();
        return made;
    }

    // Names of `parent`'s children, or of the active scene's roots, in order.
    std::vector<std::string> Names(const rk::GameObject* parent = nullptr)
    {
        std::vector<std::string> names;
        const auto& list = parent ? parent->children() : world.ActiveScene().roots();
        for (const auto& object : list)
            names.push_back(object->name);
        return names;
    }

    rk::World world{1};
};

TEST_F(FrameListsTest, EachPassCallsOnlyTheComponentsWhoseTypeOverridesItsHook)
{
    world.CreateGameObject("update")->AddComponent<UpdatesOnly>();
    world.CreateGameObject("inherited")->AddComponent<InheritsUpdate>();
    world.CreateGameObject("step")->AddComponent<StepsOnly>();
    // 0.02 s is one whole fixed step, so FixedUpdate appears once, ahead of the Update calls. An
    // override inherited from a class in between counts the same as one in the component's own
    // class.
    world.RunFrame(0.02f);
    EXPECT_EQ(g_PassCalls,
              (std::vector<std::string>{"step.FixedUpdate", "update.Update", "inherited.Update"}));
}

TEST_F(FrameListsTest, ComponentDisabledOrDestroyedEarlierInAPassIsNotCalledLaterInIt)
{
    struct Case
    {
        const char* name;
        std::function<void(Recorder&)> stop;
    };
    // Four ways to take a component out of a running pass. Two leave it alive and two free it at
    // once, so a pass that still held the third entry would call a disabled component or a freed
    // one.
    const Case cases[] = {
        {"disabled", [](Recorder& r) { r.SetEnabled(false); }},
        {"deactivated", [](Recorder& r) { r.gameObject()->SetActive(false); }},
        {"destroyed now", [this](Recorder& r) { world.DestroyImmediate(r.gameObject()); }},
        {"component destroyed now", [this](Recorder& r) { world.DestroyImmediate(&r); }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::vector<Recorder*> recorders = Recorders({"first", "second", "third"});
        // Handles instead of raw pointers, because in one case the third object is already gone
        // when the cleanup loop runs.
        std::vector<rk::Ref<rk::GameObject>> objects;
        for (Recorder* recorder : recorders)
            objects.emplace_back(recorder->gameObject());
        Recorder* third = recorders[2];
        // The first recorder is called before the third, so the third is stopped ahead of its turn
        // in the same Update pass. The captured locals live until the end of this loop round, and
        // the objects holding the action are destroyed before that.
        recorders[0]->onUpdate = [&] { test.stop(*third); };
        world.RunFrame(0.001f);
        // The third is missing from LateUpdate too, so the stop holds for the later pass of the
        // frame as well.
        EXPECT_EQ(g_PassCalls, (std::vector<std::string>{"first.Update", "second.Update", "first.LateUpdate",
                                                         "second.LateUpdate"}));
        for (const rk::Ref<rk::GameObject>& object : objects)
            world.DestroyImmediate(object.Get());
        g_PassCalls.clear();
    }
}

TEST_F(FrameListsTest, ReenabledBeforeTheNextPassIsCalledOnceAgain)
{
    std::vector<Recorder*> recorders = Recorders({"a", "b"});
    // Switching off and on between two passes must neither drop the entry nor list it twice, and
    // "b" has to keep its place after "a".
    recorders[1]->SetEnabled(false);
    recorders[1]->SetEnabled(true);
    world.RunFrame(0.001f);
    EXPECT_EQ(g_PassCalls,
              (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(FrameListsTest, QueuedDestroysLeaveTheSurvivorsInTheirOrder)
{
    struct Case
    {
        const char* name;
        // Indices into the five children. The children are named by their index, so the same
        // numbers also give the names expected in g_Destroyed.
        std::vector<int> doomed;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"none", {}, {"0", "1", "2", "3", "4"}},
        {"first", {0}, {"1", "2", "3", "4"}},
        {"last", {4}, {"0", "1", "2", "3"}},
        {"every other", {0, 2, 4}, {"1", "3"}},
        {"a run in the middle", {1, 2, 3}, {"0", "4"}},
        {"all, in reverse", {4, 3, 2, 1, 0}, {}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        rk::GameObject* parent = world.CreateGameObject("parent");
        std::vector<Recorder*> children = Recorders({"0", "1", "2", "3", "4"}, parent);
        // Destroy only queues the object; the removals happen together at the end of the next
        // frame. With {0, 2, 4} queued, the parent must be left with "1", "3" in that order.
        for (int index : test.doomed)
            world.Destroy(children[static_cast<std::size_t>(index)]->gameObject());
        world.RunFrame(0.001f);
        EXPECT_EQ(Names(parent), test.left);
        std::vector<std::string> destroyed;
        for (int index : test.doomed)
            destroyed.push_back(std::to_string(index));
        // Only the set of destroyed objects is checked, not their order, so both sides are sorted.
        std::sort(destroyed.begin(), destroyed.end());
        std::sort(g_Destroyed.begin(), g_Destroyed.end());
        EXPECT_EQ(g_Destroyed, destroyed);
        // The surviving children go with their parent and log their own OnDestroy, so the records
        // are cleared after this call and not before.
        world.DestroyImmediate(parent);
        g_PassCalls.clear();
        g_Destroyed.clear();
    }
}

TEST_F(FrameListsTest, ParentAndChildQueuedTogetherAreEachDestroyedOnce)
{
    rk::GameObject* parent = world.CreateGameObject("parent");
    parent->AddComponent<Recorder>();
    rk::GameObject* child = world.CreateGameObject("child", parent);
    child->AddComponent<Recorder>();
    world.CreateGameObject("other");
    // The child can be reached twice, through its own queue entry and through the subtree of its
    // parent. Queuing it first makes sure that its own entry does not lead to a second OnDestroy
    // when the parent goes.
    world.Destroy(child);
    world.Destroy(parent);
    world.RunFrame(0.001f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"other"}));
    std::sort(g_Destroyed.begin(), g_Destroyed.end());
    EXPECT_EQ(g_Destroyed, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(FrameListsTest, RootsAndComponentsQueuedInOneFrameAllGo)
{
    std::vector<Recorder*> recorders = Recorders({"a", "b", "c", "d"});
    world.Destroy(recorders[0]->gameObject());
    // Only the component is queued here, so object "b" stays a root but loses its Recorder, while
    // "a" and "c" go completely.
    world.Destroy(recorders[1]);
    world.Destroy(recorders[2]->gameObject());
    world.RunFrame(0.001f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(world.ActiveScene().roots()[0]->GetComponent<Recorder>(), nullptr);
    g_PassCalls.clear();
    // A second frame is needed to see the effect on the passes, because the queued objects were
    // removed only at the end of the first.
    world.RunFrame(0.001f);
    EXPECT_EQ(g_PassCalls, (std::vector<std::string>{"d.Update", "d.LateUpdate"}));
}

TEST_F(FrameListsTest, AwaitingDestructionFollowsTheObjectsUnderADestroyedOne)
{
    rk::GameObject* doomed = world.CreateGameObject("doomed");
    rk::GameObject* child = world.CreateGameObject("child", doomed);
    rk::GameObject* grandchild = world.CreateGameObject("grandchild", child);
    rk::GameObject* rescued = world.CreateGameObject("rescued", doomed);
    rk::GameObject* bystander = world.CreateGameObject("bystander");
    world.Destroy(doomed);
    // Created after the Destroy call, yet it counts as awaiting destruction because an object
    // above it does. The answer depends on the current ancestors, not on what was in the tree when
    // Destroy was called.
    rk::GameObject* late = world.CreateGameObject("late", child);

    for (rk::GameObject* object : {doomed, child, grandchild, rescued, late})
        EXPECT_TRUE(object->awaitsDestruction()) << object->name;
    EXPECT_FALSE(bystander->awaitsDestruction());

    // Moving out from under the doomed object before the frame ends is enough to survive it.
    rescued->transform()->SetParent(bystander->transform());
    EXPECT_FALSE(rescued->awaitsDestruction());
    world.RunFrame(0.001f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"bystander"}));
    EXPECT_EQ(Names(bystander), (std::vector<std::string>{"rescued"}));
}

TEST_F(FrameListsTest, TearingDownManyRootsDestroysEachOnce)
{
    constexpr int kRoots = 5000;
    {
        // The inner scope ends the big world before the checks, so its destructor does the tearing
        // down.
        rk::World big;
        for (int i = 0; i < kRoots; ++i)
            big.CreateGameObject(std::to_string(i))->AddComponent<Recorder>();
        big.RunFrame(0.001f);
    }
    // std::unique only finds neighbours, so the names are sorted first. If it returns the end, no
    // name occurs twice; together with the count of 5000 this shows that each root was destroyed
    // exactly once.
    std::sort(g_Destroyed.begin(), g_Destroyed.end());
    EXPECT_EQ(std::unique(g_Destroyed.begin(), g_Destroyed.end()), g_Destroyed.end());
    EXPECT_EQ(g_Destroyed.size(), static_cast<std::size_t>(kRoots));
}

} // namespace
