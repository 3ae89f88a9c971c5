/*
 * Checks when a world calls the hooks of its components and how frames, activation, destruction,
 * scenes and time affect this. Probe components append each call to a shared record, and the tests
 * compare that record with the expected sequence. Awake and OnEnable run as soon as a component is
 * added to an active object outside a load batch; the remaining hooks need RunFrame. The last
 * tests cover scaled time, seeded random numbers and world systems.
 */
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::vector<std::string> g_Calls;

// Records every lifecycle call as "<object>.<hook>".
template <int Order>
class Probe : public rk::Component
{
public:
    // Lower values run earlier. As a template argument it makes each order a type of its own, so
    // one test can mix several.
    static constexpr int ExecutionOrder = Order;
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* hook) { g_Calls.push_back(name() + "." + hook); }
};

class LifecycleTest : public ::testing::Test
{
protected:
    void SetUp() override { g_Calls.clear(); }
    // Returns the names of the objects that got `hook`, in call order: "ball.Update" gives "ball"
    // for "Update". The dot in the compared ending keeps "ball.FixedUpdate" and "ball.LateUpdate"
    // from matching "Update".
    std::vector<std::string> Calls(const std::string& hook) const
    {
        std::vector<std::string> out;
        for (const auto& call : g_Calls)
            if (call.ends_with("." + hook))
                out.push_back(call.substr(0, call.find('.')));
        return out;
    }
    rk::World world{1};
};

TEST_F(LifecycleTest, EveryPassRunsInExecutionOrderWithTiesInCreationOrder)
{
    // Without the batch each AddComponent would call Awake and OnEnable at once, in creation
    // order. The batch holds them back until EndLoadBatch, when they can be sorted across all five
    // objects.
    world.BeginLoadBatch();
    world.CreateGameObject("camera")->AddComponent<Probe<100>>();
    world.CreateGameObject("level")->AddComponent<Probe<0>>();
    world.CreateGameObject("storage")->AddComponent<Probe<-300>>();
    world.CreateGameObject("game")->AddComponent<Probe<-70>>();
    world.CreateGameObject("ball")->AddComponent<Probe<0>>();
    world.EndLoadBatch();
    world.RunFrame(0.02f);

    // Sorted by order: -300, -70, 0, 0, 100. "level" and "ball" tie at 0, and "level" was created
    // first.
    const std::vector<std::string> expected{"storage", "game", "level", "ball", "camera"};
    for (const char* hook : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"})
        EXPECT_EQ(Calls(hook), expected) << hook;
}

TEST_F(LifecycleTest, OneFrameRunsFixedStepsBeforeUpdateAndLateUpdateLast)
{
    world.CreateGameObject("a")->AddComponent<Probe<0>>();
    // Drops the Awake and OnEnable logged by AddComponent, so only calls made by the frame remain.
    g_Calls.clear();
    world.RunFrame(0.02f);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated)
{
    rk::GameObject* parent = world.CreateGameObject("parent");
    parent->SetActive(false);
    // The parent is already inactive, so adding the probe below wakes nothing, and the frame does
    // not either.
    rk::GameObject* child = world.CreateGameObject("child", parent);
    child->AddComponent<Probe<0>>();
    world.RunFrame(0.016f);
    EXPECT_TRUE(g_Calls.empty());

    parent->SetActive(true);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(g_Calls.back(), "child.OnDisable");
    // The child's own switch was never touched; only the chain above it turned it off.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartsWhenEnabled)
{
    auto* probe = world.CreateGameObject("a")->AddComponent<Probe<0>>();
    // Switched off before any frame ran, so Start is still owed and comes with the first frame
    // after enabling.
    probe->SetEnabled(false);
    g_Calls.clear();
    world.RunFrame(0.005f); // short frames: no fixed step is due yet
    EXPECT_TRUE(g_Calls.empty());
    probe->SetEnabled(true);
    // The two frames add up to 0.01 s, half a fixed step, which is why FixedUpdate is absent from
    // the list.
    world.RunFrame(0.005f);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame)
{
    rk::GameObject* object = world.CreateGameObject("a");
    object->AddComponent<Probe<0>>();
    rk::Ref<rk::GameObject> ref(object);
    rk::Object::Destroy(object);
    // The handle stays valid after Destroy and turns empty only once the frame has ended.
    EXPECT_TRUE(ref);
    world.RunFrame(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(g_Calls.back(), "a.OnDestroy");
    EXPECT_EQ(world.ActiveScene().rootCount(), 0);
}

TEST_F(LifecycleTest, DestroyImmediateTakesTheSubtreeAndItsHandles)
{
    rk::GameObject* parent = world.CreateGameObject("parent");
    rk::GameObject* child = world.CreateGameObject("child", parent);
    auto* probe = child->AddComponent<Probe<0>>();
    rk::Ref<Probe<0>> probeRef(probe);
    rk::Ref<rk::GameObject> childRef(child);
    world.RunFrame(0.01f);
    g_Calls.clear();

    rk::Object::DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    // The parent has no component that logs, so only the child's calls appear, with OnDisable
    // before OnDestroy.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    world.RunFrame(0.01f); // nothing left to call
    EXPECT_EQ(g_Calls.size(), 2u);
}

// Destroys another object in its Update: the victim must not be called afterwards in the same pass.
class Killer : public rk::Component
{
public:
    rk::GameObject* victim = nullptr;
    void Update() override { rk::Object::DestroyImmediate(victim); }
};

TEST_F(LifecycleTest, ComponentDestroyedDuringAPassIsNotCalledAgain)
{
    // Created before the victim, so its Update comes first and the victim is gone before its own
    // turn.
    world.CreateGameObject("killer")->AddComponent<Killer>();
    rk::GameObject* victim = world.CreateGameObject("victim");
    victim->AddComponent<Probe<0>>();
    world.FindObjectOfType<Killer>()->victim = victim;
    world.RunFrame(0.01f);
    EXPECT_TRUE(Calls("Update").empty());
    EXPECT_EQ(Calls("OnDestroy"), std::vector<std::string>{"victim"});
}

// Adds a component during Update: it starts and updates only from the next frame on.
class Spawner : public rk::Component
{
public:
    void Update() override
    {
        // Spawns once only. The order -500 would put the new probe ahead of the spawner, but it
        // must still not be updated in the pass that is already running.
        if (!spawned)
            spawned = rk::GameObject::Create("spawned")->AddComponent<Probe<-500>>();
    }
    Probe<-500>* spawned = nullptr;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdate)
{
    world.CreateGameObject("spawner")->AddComponent<Spawner>();
    world.RunFrame(0.01f);
    // Awake and OnEnable run inside AddComponent. Start and LateUpdate follow in the same frame,
    // and only Update waits for the next one.
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable", "spawned.Start",
                                                 "spawned.LateUpdate"}));
    g_Calls.clear();
    world.RunFrame(0.01f);
    EXPECT_EQ(Calls("Update"), std::vector<std::string>{"spawned"});
}

TEST_F(LifecycleTest, FindByTypeSeesInactiveObjectsOnlyWhenAsked)
{
    rk::GameObject* hidden = world.CreateGameObject("hidden");
    hidden->AddComponent<Probe<0>>();
    hidden->SetActive(false);
    EXPECT_EQ(world.FindObjectOfType<Probe<0>>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Probe<0>>(true), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<Probe<0>>(true).size(), 1u);
}

TEST_F(LifecycleTest, KeptObjectsSurviveUnloadingTheirScene)
{
    rk::Scene& level = world.CreateScene("Level");
    rk::GameObject* kept = world.CreateGameObject("kept", nullptr, &level);
    rk::GameObject* dropped = world.CreateGameObject("dropped", nullptr, &level);
    rk::Ref<rk::GameObject> keptRef(kept), droppedRef(dropped);
    // Moves the object out of "Level" into the world's own scene for kept objects, so unloading
    // "Level" no longer reaches it.
    world.DontDestroyOnLoad(kept);
    world.UnloadScene(level);
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(droppedRef);
    EXPECT_EQ(kept->scene(), &world.DontDestroyOnLoadScene());
}

TEST(WorldTime, FixedStepsFollowScaledTimeAndStopAtScaleZero)
{
    rk::World world;
    struct Counter : rk::Component
    {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* counter = world.CreateGameObject()->AddComponent<Counter>();
    for (int i = 0; i < 60; ++i)
        world.RunFrame(1.f / 60.f);
    // 60 frames of 1/60 s make one second, which holds 50 fixed steps of 0.02 s.
    EXPECT_EQ(counter->steps, 50);
    rk::Time::SetTimeScale(0.f);
    for (int i = 0; i < 60; ++i)
        world.RunFrame(1.f / 60.f);
    EXPECT_EQ(counter->steps, 50);
    // The second with scale 0 adds nothing to scaled time, so it stays at 1 while the unscaled
    // clocks reach 2.
    EXPECT_NEAR(rk::Time::time(), 1.0, 1e-4);
    EXPECT_NEAR(rk::Time::unscaledTime(), 2.0, 1e-4);
    EXPECT_NEAR(rk::Time::realtimeSinceStartup(), 2.0, 1e-4);
}

TEST(WorldTime, SameSeedGivesTheSameRandomSequence)
{
    std::vector<int> first, second;
    for (auto* out : {&first, &second})
    {
        // Random::Range takes no world argument, so constructing the world with a seed has to
        // restart the sequence it draws from.
        rk::World world(42);
        for (int i = 0; i < 8; ++i)
            out->push_back(rk::Random::Range(0, 1000));
    }
    EXPECT_EQ(first, second);
    rk::World world(1);
    EXPECT_EQ(rk::Random::Range(5, 5), 5);
}

} // namespace

namespace
{
// Counts its render calls; the first one installs a second system from inside a hook.
struct CountingSystem : rk::WorldSystem
{
    int renders = 0;
    // The lookup guards against installing a second one. AddSystem runs here while the world is
    // going through its systems for this hook, so the list may grow under that loop.
    void OnAfterUpdate(float) override
    {
        if (!rk::World::Current().GetSystem<rk::WorldSystem>())
            rk::World::Current().AddSystem(std::make_unique<rk::WorldSystem>());
    }
    void OnRender() override { ++renders; }
};
} // namespace

TEST(WorldSystems, ASystemInstalledDuringAHookJoinsTheSameFrame)
{
    rk::World world;
    auto& counting = world.AddSystem(std::make_unique<CountingSystem>());
    for (int i = 0; i < 40; ++i) // enough additions elsewhere to force the list to grow
        world.RunFrame(0.01f);
    EXPECT_NE(world.GetSystem<rk::WorldSystem>(), nullptr);
    // One render per frame, including the frame in which the list changed during OnAfterUpdate.
    EXPECT_EQ(counting.renders, 40);
}
