/*
 * Checks how a prefab or a live object is copied into the world, and what a broken source leads
 * to. Templates arrive as JSON text, either straight through Prefab::FromText or as files that a
 * scene document names. The tests then follow the references between objects to see that a copy
 * points into its own tree, while a reference to something outside stays as it was. Where copying
 * or loading fails, they also look at the object list, because nothing half built may stay behind.
 */
#include "SceneFixture.h"

#include "engine/scene/AssetCache.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"

#include <gtest/gtest.h>

namespace scene_test
{
namespace
{

// An enemy whose brain points at its own gun.
const char* kEnemy = R"({"format": 1, "objects": [{"name": "Enemy", "transform": {"position": [0, 1, 0]},
    "components": [{"type": "Linker", "object": "@Enemy/Gun", "sink": "@Enemy/Gun:Sink"}],
    "children": [{"name": "Gun", "components": [{"type": "Sink", "count": 2}]}]}]})";

class PrefabTest : public SceneFixture
{
protected:
    // The gun an enemy's linker points to.
    static rk::GameObject* GunOf(rk::GameObject* enemy)
    {
        return enemy->GetComponent<Linker>()->object.Get();
    }
};

TEST_F(PrefabTest, EveryInstanceIsAnIndependentCopyWithItsOwnReferences)
{
    const auto prefab = rk::Prefab::FromText(kEnemy);
    rk::GameObject* first = rk::Instantiate(*prefab);
    rk::GameObject* second = rk::Instantiate(*prefab);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->name, "Enemy(Clone)");
    // Both copies have a child called Gun, so each linker is compared with the child of its own
    // tree; a mix-up between the instances would fail one of these checks.
    EXPECT_EQ(GunOf(first), first->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(GunOf(second), second->transform()->GetChild(0)->gameObject());
    // Writes through the first copy's reference: if the two copies shared a Sink, the second would
    // read 99 and not the template's 2.
    first->GetComponent<Linker>()->sink->count = 99;
    EXPECT_EQ(second->GetComponent<Linker>()->sink->count, 2);
    // A third copy starts from the template, not from a changed copy.
    EXPECT_EQ(rk::Instantiate(*prefab)->GetComponent<Linker>()->sink->count, 2);
}

TEST_F(PrefabTest, InstanceWakesBeforeInstantiateReturnsAndGoesUnderTheParent)
{
    const auto prefab = rk::Prefab::FromText(R"({"format": 1, "objects": [{"name": "P",
        "components": [{"type": "Late"}, {"type": "Early"}]}]})");
    rk::GameObject* parent = world.CreateGameObject("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    rk::GameObject* copy =
        rk::Instantiate(*prefab, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), parent->transform());
    // The log is read right after Instantiate returns, so these calls happened inside it. Awake
    // and OnEnable come in pairs rather than both Awakes first, and the name already carries the
    // (Clone) suffix by then.
    EXPECT_EQ(Log(), (std::vector<std::string>{"P(Clone).Awake", "P(Clone).OnEnable", "P(Clone).Awake",
                                               "P(Clone).OnEnable"}));
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->transform()->position(), glm::vec3(1, 2, 3));
    // The position passed in is a world position: with the parent at x = 10, a world x of 1
    // becomes a local x of 1 - 10 = -9. The parent has 0 for y and z, so those stay.
    EXPECT_EQ(copy->transform()->localPosition(), glm::vec3(-9, 2, 3));
}

TEST_F(PrefabTest, TemplateNeedsExactlyOneRoot)
{
    EXPECT_THROW(rk::Prefab::FromText(R"({"format": 1, "objects": []})"), rk::SceneError);
    EXPECT_THROW(rk::Prefab::FromText(R"({"format": 1, "objects": [{}, {}]})"), rk::SceneError);
}

TEST_F(PrefabTest, BrokenTemplateLeavesNoObjectBehind)
{
    // FromText accepts the unknown type Nope; it is Instantiate that refuses it. The bad component
    // sits in the child, so looking at the root alone would not find it.
    const auto prefab = rk::Prefab::FromText(R"({"format": 1, "objects": [{"name": "P",
        "components": [{"type": "Normal"}], "children": [{"name": "C", "components": [{"type": "Nope"}]}]}]})");
    EXPECT_THROW(rk::Instantiate(*prefab), rk::SceneError);
    EXPECT_TRUE(AllObjects().empty());
    // No callback may have been logged either: waking has to wait until the whole tree is built.
    EXPECT_TRUE(Log().empty());
}

TEST_F(PrefabTest, SceneInstancesTakeOverridesAndCanBeReferencedIntoFromTheScene)
{
    WriteAsset("prefabs/Enemy.json", kEnemy);
    LoadInline(R"({"format": 1, "objects": [
        {"prefab": "prefabs/Enemy.json", "name": "Boss", "active": false, "transform": {"position": [5, 0, 0]}},
        {"prefab": "prefabs/Enemy.json"},
        {"name": "Hud", "components": [{"type": "Linker", "object": "@Boss/Gun", "sink": "@Enemy/Gun:Sink"}]}]})");
    rk::GameObject* boss = At("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(boss->activeSelf());
    // The override replaced the position only; nothing else of the template's transform.
    EXPECT_EQ(boss->transform()->localPosition(), glm::vec3(5, 0, 0));
    // The template refers to its gun as @Enemy/Gun, and this instance is now called Boss. The
    // reference must still lead to the gun under Boss, not to the one under the second instance,
    // which really is called Enemy.
    EXPECT_EQ(GunOf(boss), At("Boss/Gun"));
    EXPECT_EQ(At("Enemy")->transform()->localPosition(), glm::vec3(0, 1, 0));
    auto* hud = At("Hud")->GetComponent<Linker>();
    EXPECT_EQ(hud->object.Get(), At("Boss/Gun"));
    EXPECT_EQ(hud->sink.Get(), At("Enemy/Gun")->GetComponent<Sink>());
}

TEST_F(PrefabTest, ErrorsInsideAPrefabNameBothFiles)
{
    WriteAsset("prefabs/Bad.json", R"({"format": 1, "objects": [{"name": "B",
        "components": [{"type": "Sink", "speed": "fast"}]}]})");
    const rk::SceneError error = LoadFailure(R"({"format": 1, "objects": [{"name": "A"},
        {"prefab": "prefabs/Bad.json"}]})");
    // The path points to the scene entry that asked for the prefab; the place inside the prefab
    // file is part of the message instead.
    EXPECT_EQ(error.jsonPath(), "/objects/1");
    EXPECT_NE(error.message().find("prefabs/Bad.json: /objects/0/components/0/speed: expected a number"),
              std::string::npos)
        << error.what();
    EXPECT_TRUE(AllObjects().empty());
}

TEST_F(PrefabTest, PrefabThatContainsItselfIsAnErrorNotARecursion)
{
    // The loop closes through a child: building L needs Loop.json again for that child, and so on
    // without end unless the nesting is noticed.
    WriteAsset("prefabs/Loop.json", R"({"format": 1, "objects": [{"name": "L",
        "children": [{"prefab": "prefabs/Loop.json"}]}]})");
    const rk::SceneError error =
        LoadFailure(R"({"format": 1, "objects": [{"prefab": "prefabs/Loop.json"}]})");
    EXPECT_NE(error.message().find("contains itself"), std::string::npos) << error.what();
    EXPECT_TRUE(AllObjects().empty());
}

TEST_F(PrefabTest, AssetReferencesShareOneLoadedPrefab)
{
    WriteAsset("prefabs/Enemy.json", kEnemy);
    LoadInline(R"({"format": 1, "objects": [
        {"name": "S1", "components": [{"type": "Linker", "spawn": "prefabs/Enemy.json"}]},
        {"name": "S2", "components": [{"type": "Linker", "spawn": "prefabs/Enemy.json"}]}]})");
    const auto& spawn = At("S1")->GetComponent<Linker>()->spawn;
    ASSERT_TRUE(spawn);
    EXPECT_EQ(spawn.path(), "prefabs/Enemy.json");
    EXPECT_EQ(spawn.get(), At("S2")->GetComponent<Linker>()->spawn.get());
    EXPECT_EQ(rk::Instantiate(*spawn)->name, "Enemy(Clone)");
}

TEST_F(PrefabTest, CloneRemapsReferencesInsideTheTreeAndKeepsThoseOutside)
{
    LoadInline(R"({"format": 1, "objects": [
        {"name": "Outside", "components": [{"type": "Sink", "count": 5}]},
        {"name": "Unit", "components": [{"type": "Linker", "object": "@Unit/Part", "sink": "@Outside",
                                         "peer": "@Unit/Part:Linker", "mark": 3}],
         "children": [{"name": "Part", "active": false,
                       "components": [{"type": "Linker", "peer": "@Unit:Linker", "enabled": false}]}]}]})");
    rk::GameObject* original = At("Unit");
    original->GetComponent<Linker>()->mark = 8; // state changed after loading is what gets copied
    rk::GameObject* copy = rk::Instantiate(*original);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->name, "Unit(Clone)");
    auto* linker = copy->GetComponent<Linker>();
    rk::GameObject* part = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(linker->mark, 8);
    EXPECT_EQ(linker->object.Get(), part);
    // The two peers point at each other, parent to child and child to parent, so remapping has to
    // work both for an object further down the tree and for one further up.
    EXPECT_EQ(linker->peer.Get(), part->GetComponent<Linker>());
    EXPECT_EQ(linker->sink.Get(), At("Outside")->GetComponent<Sink>());
    EXPECT_EQ(part->GetComponent<Linker>()->peer.Get(), linker);
    EXPECT_FALSE(part->activeSelf());
    EXPECT_FALSE(part->GetComponent<Linker>()->enabled());
}

TEST_F(PrefabTest, CloneOfAnUnregisteredComponentFailsWithoutLeavingACopy)
{
    rk::GameObject* original = world.CreateGameObject("Odd");
    original->AddComponent<Unregistered>();
    // Counted with Odd already in the world, so an equal count afterwards means that no partial
    // copy was added.
    const std::size_t before = AllObjects().size();
    EXPECT_THROW(rk::Instantiate(*original), rk::SceneError);
    EXPECT_EQ(AllObjects().size(), before);
}

TEST_F(PrefabTest, CloneOfComponentsAddedInCodeUsesTheirRegisteredNames)
{
    rk::GameObject* original = world.CreateGameObject("Coded");
    original->AddComponent<Sink>()->count = 12;
    auto* linker = original->AddComponent<Linker>();
    linker->sink = original->GetComponent<Sink>();
    rk::GameObject* copy = rk::Instantiate(*original);
    ASSERT_NE(copy->GetComponent<Linker>(), nullptr);
    ASSERT_TRUE(copy->GetComponent<Linker>()->sink);
    // The link runs between two components of one object, and in the copy it has to lead to the
    // copied Sink, not back to the original's.
    EXPECT_EQ(copy->GetComponent<Linker>()->sink.Get(), copy->GetComponent<Sink>());
    EXPECT_EQ(copy->GetComponent<Sink>()->count, 12);
}

} // namespace
} // namespace scene_test
