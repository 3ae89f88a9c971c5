/*
 * Checks how a component singleton finds or creates its instance, and when it refuses to. A probe
 * component counts its set-ups, so the tests can tell a registered instance from a duplicate or a
 * repeated set-up. The instance and the shutdown flag are static and outlive a single world, so
 * the last test runs two worlds in turn.
 */
#include "sdk/core/ComponentSingletonExt.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace probes
{
// A spawner-like component counting its set-ups.
class ProbeSpawner final : public ComponentSingletonExt<ProbeSpawner>
{
public:
    // Called by the singleton base for the instance it registers. A count of 0 therefore marks a
    // duplicate, and 2 would mean a repeated set-up.
    void Init() override { ++inits; }
    int inits = 0;
};
} // namespace probes

namespace
{

using probes::ProbeSpawner;

class ComponentSingletonExtTest : public ::testing::Test
{
protected:
    rk::World world{1};
};

TEST_F(ComponentSingletonExtTest, AMissingInstanceIsCreatedAsATemporaryObjectAndSetUpOnce)
{
    ProbeSpawner* created = ProbeSpawner::instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->gameObject()->name, "Temp Instance of probes::ProbeSpawner");
    EXPECT_EQ(created->inits, 1);
    EXPECT_EQ(ProbeSpawner::instance(), created);
    EXPECT_EQ(created->inits, 1);
}

// Unlike a singleton that removes extra copies, this one keeps both objects. Only the first is set
// up and returned, even after a frame has run.
TEST_F(ComponentSingletonExtTest, DuplicatesAreLeftAliveAndTheFirstStaysRegistered)
{
    auto* first = world.CreateGameObject("First")->AddComponent<ProbeSpawner>();
    auto* second = world.CreateGameObject("Second")->AddComponent<ProbeSpawner>();
    world.RunFrame(0.02f);
    EXPECT_EQ(ProbeSpawner::instance(), first);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(second->inits, 0);
    EXPECT_EQ(world.FindObjectsOfType<ProbeSpawner>().size(), 2u);
}

// Once quitting begins, even an existing instance is withheld and null is returned. Callers
// running during shutdown must check for it.
TEST_F(ComponentSingletonExtTest, AfterTheApplicationBeganQuittingNoneIsReturnedAndNothingCreated)
{
    world.CreateGameObject("Spawner")->AddComponent<ProbeSpawner>();
    world.RunFrame(0.02f);
    world.NotifyApplicationQuit();
    EXPECT_TRUE(ProbeSpawner::IsShuttingDown);
    EXPECT_EQ(ProbeSpawner::instance(), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<ProbeSpawner>().size(), 1u);
    EXPECT_EQ(world.Find("Temp Instance of probes::ProbeSpawner"), nullptr);
}

// The inner block destroys the first world before the second is built. The shutdown flag must be
// clear again by then, or instance() would keep returning null.
TEST(ComponentSingletonExtTeardownTest, ANewWorldHandsOutInstancesAgain)
{
    {
        rk::World first{1};
        ProbeSpawner::instance();
        first.RunFrame(0.02f);
    }
    rk::World second{2};
    EXPECT_FALSE(ProbeSpawner::IsShuttingDown);
    EXPECT_NE(ProbeSpawner::instance(), nullptr);
}

} // namespace
