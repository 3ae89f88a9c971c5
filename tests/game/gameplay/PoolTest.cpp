/*
 * Exercises two separate object pools in a live world: the PoolManager component, keyed by
 * ePoolType, and the Spawner family, keyed by name. The PoolManager tests fill in the definitions
 * while the manager's object is inactive, because waking it builds the holders and the first
 * copies; objects then move between AvailableObjects and ActiveObjects through Dequeue, Queue and
 * a game reset. The Spawner tests mostly use static calls that share their pools with
 * SpawnerBreeder, while two tests drive a local SpawnerPool directly. Both kinds hand out the last
 * available object first, so several checks depend on list order.
 */
#include "GameplayFixture.h"

#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "game/gameplay/GameplayWorldTypes.h"
#include "game/gameplay/PoolManager.h"
#include "sdk/core/Spawner.h"
#include "sdk/core/SpawnerBreeder.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace gameplay_test
{
namespace
{

using QuorvelSDKSlim::ePoolType;
using QuorvelSDKSlim::PoolConfig;
using QuorvelSDKSlim::PoolManager;

// A template whose root is named `name`.
rk::AssetRef<rk::Prefab> Shape(const std::string& name)
{
    // The name goes into the JSON unescaped, so it must not contain quotes or backslashes. The
    // "Part" child lets a test tell a real copy of the template from a bare object.
    const std::string text =
        R"({"format": 1, "objects": [{"name": ")" + name + R"(", "children": [{"name": "Part"}]}]})";
    // The prefab is parsed from memory; the path only labels the reference, and no file is written
    // for it.
    return rk::AssetRef<rk::Prefab>("pool/" + name + ".json", rk::Prefab::FromText(text));
}

// Settings for a pool with one template. Here the quantity counts objects, so Single("Coin", 2)
// yields two; with a template list it counts passes over the list instead.
PoolConfig Single(const std::string& name, int quantity)
{
    PoolConfig config;
    config.Template = Shape(name);
    config.InitialQuantity = quantity;
    return config;
}

class PoolTest : public GameplayFixture
{
protected:
    // The document test at the end of this group names its component by the text "PoolManager", so
    // the gameplay types have to be registered before a prefab is instantiated.
    PoolTest() { RegisterGameplayWorldTypes(); }

    // A pool manager woken with `definitions`; `prepare` may add scene objects under it first.
    PoolManager* MakePools(const std::map<ePoolType, PoolConfig>& definitions,
                           const std::function<void(rk::GameObject*)>& prepare = {})
    {
        // The object stays inactive while it is set up. An active one would wake the manager
        // before its definitions were in place.
        rk::GameObject* object = Inactive("Pool Manager");
        auto* manager = object->AddComponent<PoolManager>();
        for (const auto& [type, config] : definitions)
            manager->PoolItemsDefinition[type] = config;
        // Runs after the component exists, so the callback can reach the manager through
        // GetComponent and set PoolHolder, and before the wake that reads it.
        if (prepare)
            prepare(object);
        object->SetActive(true);
        return manager;
    }

    // Returns the manager's own list, not a copy. Order matters to callers: the back element is
    // the one Dequeue hands out next.
    static std::vector<rk::Ref<rk::GameObject>>& Available(PoolManager* pools, ePoolType type)
    {
        return pools->AvailableObjects[type].List;
    }
    static std::vector<rk::Ref<rk::GameObject>>& Active(PoolManager* pools, ePoolType type)
    {
        return pools->ActiveObjects[type].List;
    }
};

// With a template list, each pass makes one copy of every usable template, and the copies of a
// pass share its number. Three passes over two usable templates give six objects numbered 0, 0, 1,
// 1, 2, 2.
TEST_F(PoolTest, WakeWithoutHoldersPrecreatesEveryPassInactiveUnderItsTypesHolder)
{
    PoolConfig list;
    list.UseList = true;
    // The empty reference sits in the middle to show that a gap is skipped without ending the
    // pass: the result is 3 x 2 = 6 objects, not 3 and not 9.
    list.TemplateList = {Shape("Runner"), rk::AssetRef<rk::Prefab>(), Shape("Jumper")};
    list.InitialQuantity = 3;
    PoolManager* pools = MakePools({{ePoolType::Enemy, list}, {ePoolType::CoinUI, Single("Coin", 2)}});

    ASSERT_TRUE(pools->PoolHolder);
    EXPECT_EQ(pools->PoolHolder->gameObject()->name, "Pool Holder");
    // One holder for each defined type, Enemy and CoinUI.
    EXPECT_EQ(pools->PoolHolder->childCount(), 2);

    // A multiset keeps the repeated names, which a set would merge, and makes the check
    // independent of creation order.
    std::multiset<std::string> enemyNames;
    for (const auto& enemy : Available(pools, ePoolType::Enemy))
    {
        EXPECT_FALSE(enemy->activeSelf());
        EXPECT_EQ(enemy->transform()->parent(), pools->PoolHolderType[ePoolType::Enemy].Get());
        enemyNames.insert(enemy->name);
    }
    EXPECT_EQ(enemyNames, (std::multiset<std::string>{"Enemy Pool 0", "Enemy Pool 0", "Enemy Pool 1",
                                                      "Enemy Pool 1", "Enemy Pool 2", "Enemy Pool 2"}));
    EXPECT_EQ(pools->PoolHolderType[ePoolType::Enemy]->gameObject()->name, "Enemy");

    ASSERT_EQ(Available(pools, ePoolType::CoinUI).size(), 2u);
    EXPECT_EQ(Available(pools, ePoolType::CoinUI)[1]->name, "CoinUI Pool 1");
    EXPECT_TRUE(Active(pools, ePoolType::CoinUI).empty());
}

// When PoolHolder is not set, waking destroys whatever already lies under the manager before it
// builds its own holder. The Ref turns false once its object is gone, which is how the loss is
// seen.
TEST_F(PoolTest, WakeWithoutAHolderClearsTheManagersChildrenFirst)
{
    rk::Ref<rk::GameObject> stray;
    PoolManager* pools = MakePools({{ePoolType::Enemy, Single("Runner", 1)}}, [&](rk::GameObject* manager)
                                   { stray = world.CreateGameObject("Leftover", manager); });

    EXPECT_FALSE(stray) << "destroyed at once";
    // Only the new "Pool Holder" remains; a surviving leftover would make this two.
    EXPECT_EQ(pools->transform()->childCount(), 1);
    EXPECT_EQ(Available(pools, ePoolType::Enemy).size(), 1u);
}

// The counterpart of the clearing test: PoolHolder is set and has a child for the type, so waking
// takes the two objects found there as the pool and ignores the quantity of 5.
TEST_F(PoolTest, WakeWithMatchingHoldersAdoptsTheObjectsAlreadyThere)
{
    std::vector<rk::GameObject*> existing;
    PoolManager* pools = MakePools({{ePoolType::Enemy, Single("Runner", 5)}},
                                   [&](rk::GameObject* manager)
                                   {
                                       rk::GameObject* holder =
                                           world.CreateGameObject("Pool Holder", manager);
                                       // This assignment is what separates adoption from clearing,
                                       // and it has to happen before the manager wakes.
                                       manager->GetComponent<PoolManager>()->PoolHolder = holder->transform();
                                       // The same name that a wake without holders gives the Enemy
                                       // type's holder.
                                       rk::GameObject* enemies = world.CreateGameObject("Enemy", holder);
                                       for (int i = 0; i < 2; ++i)
                                       {
                                           existing.push_back(world.CreateGameObject("Placed", enemies));
                                           existing.back()->SetActive(false);
                                       }
                                   });

    ASSERT_EQ(Available(pools, ePoolType::Enemy).size(), 2u) << "no pre-creation over a scene's own objects";
    EXPECT_EQ(Available(pools, ePoolType::Enemy)[0].Get(), existing[0]);
    EXPECT_EQ(Available(pools, ePoolType::Enemy)[1].Get(), existing[1]);
    EXPECT_EQ(pools->Dequeue(ePoolType::Enemy), existing[1]) << "the last one goes first";
}

TEST_F(PoolTest, DequeueHandsOutTheLastAvailableActivatedAndQueueTakesItBack)
{
    PoolManager* pools = MakePools({{ePoolType::Enemy, Single("Runner", 3)}});
    // Read before the dequeue, which removes this object from the back of the list.
    rk::GameObject* last = Available(pools, ePoolType::Enemy).back().Get();
    rk::GameObject* parked = world.CreateGameObject("Floor");

    rk::GameObject* enemy = pools->Dequeue(ePoolType::Enemy, {3, 0, 7});
    ASSERT_EQ(enemy, last);
    EXPECT_TRUE(enemy->activeSelf());
    EXPECT_EQ(enemy->transform()->position(), glm::vec3(3, 0, 7));
    EXPECT_EQ(Available(pools, ePoolType::Enemy).size(), 2u);
    ASSERT_EQ(Active(pools, ePoolType::Enemy).size(), 1u);

    // Moves and turns the object as a user of it might, so the checks below prove that Queue
    // restores parent, position and rotation instead of finding them untouched.
    enemy->transform()->SetParent(parked->transform());
    enemy->transform()->SetRotation(rk::Transform::EulerToQuat({0, 45, 0}));
    pools->Queue(ePoolType::Enemy, enemy);
    pools->Queue(ePoolType::Enemy, enemy);

    EXPECT_FALSE(enemy->activeSelf());
    // A returned object is renamed without its number, trailing space included, so names cannot
    // identify a pooled object after its first round trip.
    EXPECT_EQ(enemy->name, "Enemy Pool ");
    EXPECT_EQ(enemy->transform()->parent(), pools->PoolHolderType[ePoolType::Enemy].Get());
    EXPECT_EQ(enemy->transform()->position(), glm::vec3(0.f));
    // A quaternion and its negative describe the same rotation, hence the absolute value. No
    // rotation gives 1, while the 45 degree turn above would give about 0.92.
    EXPECT_NEAR(std::abs(enemy->transform()->rotation().w), 1.f, 1e-6f);
    EXPECT_TRUE(Active(pools, ePoolType::Enemy).empty());
    EXPECT_EQ(std::count(Available(pools, ePoolType::Enemy).begin(), Available(pools, ePoolType::Enemy).end(),
                         rk::Ref<rk::GameObject>(enemy)),
              1)
        << "a second return leaves one copy";
}

// Unlike Dequeue, DequeueObject only moves the object to the active list; the caller has to
// activate it.
TEST_F(PoolTest, DequeueObjectLeavesTheObjectInactive)
{
    PoolManager* pools = MakePools({{ePoolType::CoinUI, Single("Coin", 1)}});

    rk::GameObject* coin = pools->DequeueObject(ePoolType::CoinUI);

    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(Active(pools, ePoolType::CoinUI).size(), 1u);
}

// The first dequeue uses up the single pre-created object, so the second has to make a new one.
// The new one goes straight to the active list under the same holder, and a later reset takes it
// back like the others.
TEST_F(PoolTest, EmptyPoolGrowsWithANewObjectNamedWithoutANumber)
{
    PoolManager* pools = MakePools({{ePoolType::Enemy, Single("Runner", 1)}});
    rk::GameObject* first = pools->Dequeue(ePoolType::Enemy);

    rk::GameObject* grown = pools->Dequeue(ePoolType::Enemy);

    ASSERT_NE(grown, nullptr);
    EXPECT_NE(grown, first);
    EXPECT_EQ(grown->name, "Enemy Pool ");
    EXPECT_TRUE(grown->activeSelf());
    EXPECT_EQ(grown->transform()->parent(), pools->PoolHolderType[ePoolType::Enemy].Get());
    EXPECT_NE(grown->transform()->Find("Part"), nullptr) << "a copy of the template";
    EXPECT_EQ(Active(pools, ePoolType::Enemy).size(), 2u);
}

// Two ways to have nothing to give: a definition without a template, whose quantity of 2 yields no
// objects on waking, and a type with no definition. Both return null, so callers must check, and
// the Enemy failure leaves no empty entry in the active list.
TEST_F(PoolTest, PoolsThatCannotMakeAnObjectHandOutNone)
{
    PoolConfig empty;
    empty.InitialQuantity = 2;
    PoolManager* pools = MakePools({{ePoolType::Enemy, empty}});

    EXPECT_EQ(pools->Dequeue(ePoolType::Enemy), nullptr) << "no template";
    EXPECT_EQ(pools->Dequeue(ePoolType::Player), nullptr) << "no definition";
    EXPECT_TRUE(Active(pools, ePoolType::Enemy).empty());
}

TEST_F(PoolTest, EveryGameResetTakesBackEverythingHandedOut)
{
    PoolManager* pools =
        MakePools({{ePoolType::Enemy, Single("Runner", 2)}, {ePoolType::CoinUI, Single("Coin", 1)}});
    rk::GameObject* elsewhere = world.CreateGameObject("Level");
    std::vector<rk::GameObject*> handedOut;
    // The pool starts with two, so the last two of these four calls grow it.
    for (int i = 0; i < 4; ++i)
        handedOut.push_back(pools->Dequeue(ePoolType::Enemy, {0, 0, 10.f * static_cast<float>(i)}));
    handedOut[2]->transform()->SetParent(elsewhere->transform());
    pools->Dequeue(ePoolType::CoinUI);
    // Leaves a dead reference in the active list. The reset must drop it, so 4 - 1 = 3 enemies
    // come back.
    rk::Object::DestroyImmediate(handedOut[3]);

    // The second round shows that the manager still listens after one reset and that the counts do
    // not build up.
    for (int round = 0; round < 2; ++round)
    {
        gameManager->ResetGame();

        EXPECT_TRUE(Active(pools, ePoolType::Enemy).empty());
        EXPECT_TRUE(Active(pools, ePoolType::CoinUI).empty());
        EXPECT_EQ(Available(pools, ePoolType::Enemy).size(), 3u) << "the destroyed one is forgotten";
        EXPECT_EQ(Available(pools, ePoolType::CoinUI).size(), 1u);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_FALSE(handedOut[i]->activeSelf());
            EXPECT_EQ(handedOut[i]->transform()->parent(), pools->PoolHolderType[ePoolType::Enemy].Get());
        }
        // Puts one enemy back in play so that the next reset has something to collect: 2 available
        // and 1 active become 3 and 0 again.
        pools->Dequeue(ePoolType::Enemy);
    }
}

// Resets reach the manager only while it is enabled, so the enemy handed out before disabling
// stays in the active list.
TEST_F(PoolTest, DisabledManagerNoLongerFollowsResets)
{
    PoolManager* pools = MakePools({{ePoolType::Enemy, Single("Runner", 1)}});
    pools->Dequeue(ePoolType::Enemy);
    pools->SetEnabled(false);

    gameManager->ResetGame();

    EXPECT_EQ(Active(pools, ePoolType::Enemy).size(), 1u);
}

TEST_F(PoolTest, DefinitionsReadFromADocumentArePrecreatedOnWake)
{
    // The template file has to exist before the document is instantiated, because waking makes
    // copies from it.
    std::filesystem::create_directories(m_Assets / "pool");
    std::ofstream(m_Assets / "pool" / "Runner.json") << R"({"format": 1, "objects": [{"name": "Runner"}]})";
    // The definitions are stored as two parallel arrays, matched by index: the first key, "Enemy",
    // goes with the first value.
    const auto document = rk::Prefab::FromText(R"({"format": 1, "objects": [{"name": "Pools", "components": [
        {"type": "PoolManager", "PoolItemsDefinition": {
            "keyData": ["Enemy"],
            "valueData": [{"Template": "pool/Runner.json", "InitialQuantity": 2}]}}]}]})");

    // No separate activation is needed here; the manager has already woken and filled its pool
    // when this returns.
    rk::GameObject* object = rk::Instantiate(*document);

    auto* pools = object->GetComponent<PoolManager>();
    ASSERT_NE(pools, nullptr);
    ASSERT_EQ(pools->PoolItemsDefinition.size(), 1u);
    EXPECT_EQ(pools->PoolItemsDefinition.at(ePoolType::Enemy).InitialQuantity, 2);
    EXPECT_EQ(Available(pools, ePoolType::Enemy).size(), 2u);
    EXPECT_NE(PoolManager::GetEnemy(), nullptr);
}

// The template here is a live scene object, not a prefab, and its "Shine" child marks true copies.
// Expecting "Coin (0)" for a first copy needs a start without a "Coin" pool left from an earlier
// test.
class SpawnerTest : public GameplayFixture
{
protected:
    SpawnerTest()
    {
        coin = world.CreateGameObject("Coin");
        world.CreateGameObject("Shine", coin);
    }

    rk::GameObject* coin = nullptr;
};

TEST_F(SpawnerTest, SpawnMakesNumberedCopiesAndReusesTheLastDespawnedOne)
{
    std::vector<rk::GameObject*> seen;
    // Given to the first and the last spawn but not the second, so `seen` shows that the callback
    // runs for new and reused copies alike.
    auto record = [&](rk::GameObject* spawned) { seen.push_back(spawned); };
    rk::GameObject* first = Spawner::CreateSpawn(coin, {1, 2, 3}, glm::quat(1, 0, 0, 0), record);
    rk::GameObject* second = Spawner::CreateSpawn(coin, {0, 0, 0}, glm::quat(1, 0, 0, 0));

    EXPECT_EQ(first->name, "Coin (0)");
    EXPECT_EQ(second->name, "Coin (1)");
    EXPECT_EQ(first->transform()->position(), glm::vec3(1, 2, 3));
    EXPECT_NE(first->transform()->Find("Shine"), nullptr);
    EXPECT_EQ(seen, std::vector<rk::GameObject*>{first});

    // The order decides the result: `second` goes back last and is therefore the one reused.
    Spawner::Despawn(first);
    Spawner::Despawn(second);
    EXPECT_FALSE(first->activeSelf());
    rk::GameObject* reused = Spawner::CreateSpawn(coin, {5, 0, 0}, glm::quat(1, 0, 0, 0), record);

    EXPECT_EQ(reused, second) << "last in, first out";
    EXPECT_TRUE(reused->activeSelf());
    EXPECT_EQ(reused->transform()->position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(seen.back(), reused);
    SpawnerPool* pool = SpawnerBreeder::Get("Coin");
    ASSERT_NE(pool, nullptr) << "the spawner made its pool through the breeder";
    EXPECT_EQ(pool->SpawnedObjects.size(), 2u);
    EXPECT_EQ(pool->GetActiveSpawns(), std::vector<rk::GameObject*>{second});
}

// Despawn gets no pool, only the object, and works out the pool from its name: "Coin (3)" leads to
// "Coin". An object whose name leads to no pool is destroyed instead.
TEST_F(SpawnerTest, DespawnFindsThePoolByTheCopysNameAndDestroysStrangers)
{
    SpawnerPool* pool = SpawnerBreeder::Create("Coin", coin);
    Spawner::Prespawn(coin, 4);
    rk::GameObject* third = Spawner::CreateSpawn(coin, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    ASSERT_EQ(third, pool->SpawnedObjects[3].Get()) << "the last one pre-spawned is on top";
    ASSERT_EQ(pool->AvailableObjects.size(), 3u);
    // The name has the proper form on purpose, so the missing "Gem" pool is the only reason it is
    // not taken back.
    rk::Ref<rk::GameObject> stranger = world.CreateGameObject("Gem (3)");

    Spawner::Despawn(third);
    Spawner::Despawn(stranger.Get());
    Frames(1);

    EXPECT_EQ(third->name, "Coin (3)");
    EXPECT_FALSE(third->activeSelf());
    EXPECT_EQ(pool->AvailableObjects.size(), 4u);
    EXPECT_FALSE(stranger) << "no pool of that name";
}

TEST_F(SpawnerTest, PrespawnLeavesInactiveCopiesThatLaterSpawnsReuse)
{
    Spawner::Prespawn(coin, 3);
    // A borrowed pointer: the list owns the pool, so it is valid only as long as the pool stays
    // listed.
    SpawnerPool* pool = Spawner::PoolList().at("Coin").get();
    ASSERT_EQ(pool->SpawnedObjects.size(), 3u);
    EXPECT_TRUE(pool->GetActiveSpawns().empty());

    for (int i = 0; i < 3; ++i)
        Spawner::CreateSpawn(coin, {0, 0, 0}, glm::quat(1, 0, 0, 0));

    EXPECT_EQ(pool->SpawnedObjects.size(), 3u);
    EXPECT_EQ(pool->GetActiveSpawns().size(), 3u);
}

TEST_F(SpawnerTest, PoolDespawnsOnceAndClearsEverything)
{
    // A local pool that is driven directly, without the static calls.
    SpawnerPool pool("Coin", coin);
    rk::GameObject* a = pool.Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0));
    rk::GameObject* b = pool.Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0));
    pool.Despawn(a);
    // Returning an object twice must not list it twice, or two later callers would receive the
    // same object. A null is ignored too.
    pool.Despawn(a);
    pool.Despawn(nullptr);
    EXPECT_EQ(pool.AvailableObjects.size(), 1u);

    // `a` is already back, so only `b` adds to the count, from 1 to 2.
    pool.DespawnList({a, b});
    EXPECT_EQ(pool.AvailableObjects.size(), 2u);

    pool.ClearPool();
    EXPECT_TRUE(pool.AvailableObjects.empty());
    EXPECT_TRUE(pool.SpawnedObjects.empty());
    EXPECT_EQ(pool.Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0))->name, "Coin (0)") << "a cleared pool starts over";
}

// The template can be destroyed while its pool lives on. Spawning then returns null and records
// nothing, so SpawnedObjects gains no empty entry.
TEST_F(SpawnerTest, PoolWhoseTemplateIsGoneSpawnsNothing)
{
    SpawnerPool pool("Coin", coin);
    rk::Object::DestroyImmediate(coin);

    EXPECT_EQ(pool.Spawn({0, 0, 0}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(pool.SpawnedObjects.empty());
}

// Pools are found by the name given at creation, not by the template: both share `coin`, yet
// removing one leaves the other.
TEST_F(SpawnerTest, BreederForgetsPools)
{
    SpawnerBreeder::Create("Coin", coin);
    SpawnerBreeder::Create("Gem", coin);
    SpawnerBreeder::Remove("Coin");
    EXPECT_EQ(SpawnerBreeder::Get("Coin"), nullptr);
    EXPECT_NE(SpawnerBreeder::Get("Gem"), nullptr);
    SpawnerBreeder::RemoveAll();
    EXPECT_EQ(SpawnerBreeder::Get("Gem"), nullptr);
}

struct NameCase
{
    const char* copy;
    const char* pool;
};

// Needs no world, since the pool's name is worked out from the text alone.
class SpawnerNameTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(SpawnerNameTest, CopyNamePointsAtItsPool)
{
    EXPECT_EQ(Spawner::PoolNameOf(GetParam().copy), GetParam().pool);
}

// Only the last bracketed number is cut, so "Coin (a) (2)" keeps "(a)". A name without a number is
// returned unchanged, and "(3)" stays whole because nothing would be left in front of it.
INSTANTIATE_TEST_SUITE_P(Names, SpawnerNameTest,
                         ::testing::Values(NameCase{"Coin (3)", "Coin"},
                                           NameCase{"Big Coin (12)", "Big Coin"},
                                           NameCase{"Coin (a) (2)", "Coin (a)"}, NameCase{"Coin", "Coin"},
                                           NameCase{"(3)", "(3)"}));

} // namespace
} // namespace gameplay_test
