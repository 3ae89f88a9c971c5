/*
 * Tests the manager singleton's life: waking, duplicates, creation on demand, destruction and
 * survival between scenes. Load batches hold back waking until EndLoadBatch, which lets a test
 * place several objects or set fields before any of them wakes. The probe counts only the wake-ups
 * that reach its own hook, so a duplicate shows up as zero.
 */
#include "sdk/core/Singleton.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>

namespace QuorvelSDKSlim
{
// A manager type as the SDK declares them, counting its initialisations.
class ProbeManager final : public Singleton<ProbeManager>
{
public:
    // Runs the base step first, then counts. The base does not call this hook on a duplicate.
    void OnWakeEvent() override
    {
        Singleton<ProbeManager>::OnWakeEvent();
        ++wakeEvents;
    }
    bool IsDestroyed() const { return m_IsDestroyed; }
    int wakeEvents = 0;
};
} // namespace QuorvelSDKSlim

namespace
{

using QuorvelSDKSlim::ProbeManager;

class SingletonTest : public ::testing::Test
{
protected:
    rk::World world{1};
};

// Both components exist before either wakes, so the order of waking decides: the first registers,
// the second marks itself destroyed. The mark is set at once, but the object itself goes only when
// the frame ends.
TEST_F(SingletonTest, TheDuplicateWokenSecondDestroysItselfAndSkipsOnWakeEvent)
{
    world.BeginLoadBatch();
    auto* first = world.CreateGameObject("First")->AddComponent<ProbeManager>();
    auto* second = world.CreateGameObject("Second")->AddComponent<ProbeManager>();
    world.EndLoadBatch();
    // A checked reference, since the raw pointer would dangle once the frame has removed the
    // object.
    rk::Ref<ProbeManager> secondRef(second);

    EXPECT_EQ(first->wakeEvents, 1);
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_EQ(second->wakeEvents, 0);
    EXPECT_TRUE(second->IsDestroyed());
    EXPECT_EQ(ProbeManager::Instance(), first);

    world.RunFrame(0.02f);
    EXPECT_FALSE(secondRef) << "the duplicate's object is destroyed at the end of the frame";
    EXPECT_EQ(world.Find("Second"), nullptr);
    EXPECT_EQ(ProbeManager::Instance(), first);
}

// The wake count is already 1 when Instance() returns, so callers get a ready manager. The second
// call reuses it instead of adding another holder.
TEST_F(SingletonTest, InstanceCreatesANamedHolderOnceAndReturnsItAfterwards)
{
    EXPECT_TRUE(ProbeManager::IsInstanceNull());
    ProbeManager* created = ProbeManager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name, "[Singleton] QuorvelSDKSlim::ProbeManager");
    EXPECT_EQ(created->wakeEvents, 1);
    EXPECT_FALSE(ProbeManager::IsInstanceNull());
    EXPECT_EQ(ProbeManager::Instance(), created);
    EXPECT_EQ(world.FindObjectsOfType<ProbeManager>().size(), 1u);
}

TEST_F(SingletonTest, IsInstanceNullNeverCreatesOne)
{
    EXPECT_TRUE(ProbeManager::IsInstanceNull());
    EXPECT_TRUE(world.FindObjectsOfType<ProbeManager>().empty());
}

// Early access finds the placed object without waking it: the count stays 0 until the batch ends.
// Its later wake must not take the registered instance, which is itself, for a duplicate.
TEST_F(SingletonTest, InstanceReachedBeforeTheWakeFindsTheSceneObjectWhichThenWakesNormally)
{
    world.BeginLoadBatch();
    auto* placed = world.CreateGameObject("Placed")->AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(), placed);
    EXPECT_EQ(placed->wakeEvents, 0);
    world.EndLoadBatch();
    EXPECT_EQ(placed->wakeEvents, 1);
    EXPECT_FALSE(placed->IsDestroyed());
}

// The stored pointer to a destroyed object counts as empty. The replacement can therefore register
// and wake normally instead of being removed as a duplicate.
TEST_F(SingletonTest, ADestroyedInstanceCountsAsNoneAndTheNextAccessSearchesAgain)
{
    ProbeManager* first = ProbeManager::Instance();
    rk::Object::DestroyImmediate(first->gameObject());
    EXPECT_TRUE(ProbeManager::IsInstanceNull());
    auto* replacement = world.CreateGameObject("Replacement")->AddComponent<ProbeManager>();
    EXPECT_EQ(ProbeManager::Instance(), replacement);
    EXPECT_EQ(replacement->wakeEvents, 1);
}

// The flag is set inside the batch because it is read on waking. The object must leave its parent
// to move to the persistent scene, otherwise it would share the parent's fate.
TEST_F(SingletonTest, ADontDestroyLoadSingletonUnderAParentIsDetachedAndKeptAlive)
{
    rk::GameObject* parent = world.CreateGameObject("Holder");
    world.BeginLoadBatch();
    rk::GameObject* child = world.CreateGameObject("Child", parent);
    child->AddComponent<ProbeManager>()->DontDestroyLoad = true;
    world.EndLoadBatch();

    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->scene(), &world.DontDestroyOnLoadScene());
    EXPECT_TRUE(parent->children().empty());
}

// Destroying a world must clear the static instance, or the second world would start with a
// pointer into the first.
TEST(SingletonTeardownTest, AFreshWorldStartsWithoutTheOldInstance)
{
    {
        rk::World first{1};
        ProbeManager::Instance();
        EXPECT_FALSE(ProbeManager::IsInstanceNull());
    }
    rk::World second{2};
    EXPECT_TRUE(ProbeManager::IsInstanceNull());
}

} // namespace
