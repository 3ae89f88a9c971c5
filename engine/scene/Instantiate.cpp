/*
 * Builds copies of prefabs and live trees inside a LoadTransaction, which groups the work into one
 * load batch of the current world. A live tree is first serialised to JSON and then built by the
 * same loader that handles prefabs. Changes to the new root come before Commit, which ends the
 * batch; an exception before that point makes the transaction destroy the objects it tracks.
 */
#include "engine/scene/Instantiate.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/LoadTransaction.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneWriter.h"

#include <optional>
#include <random>

namespace rk
{

namespace
{

struct Pose
{
    glm::vec3 position;
    glm::quat rotation;
};

GameObject* ParentObject(Transform* parent)
{
    return parent ? parent->gameObject() : nullptr;
}

GameObject* InstantiatePrefab(const Prefab& prefab, Transform* parent, std::optional<Pose> pose)
{
    World& world = World::Current();
    LoadTransaction transaction(world);
    SceneLoader loader(world, transaction);
    GameObject* root = loader.BuildPrefab(prefab, ParentObject(parent));
    root->name += "(Clone)";
    if (pose)
    {
        // The pose must be set before Commit so that the tree already stands in place when it
        // wakes. Without a pose, the root keeps the transform it was built with.
        root->transform()->SetPosition(pose->position);
        root->transform()->SetRotation(pose->rotation);
    }
    transaction.Commit();
    return root;
}

} // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent)
{
    return InstantiatePrefab(prefab, parent, std::nullopt);
}

GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent)
{
    return InstantiatePrefab(prefab, parent, Pose{position, rotation});
}

void CheckInstantiate(const Prefab& prefab, const std::function<void(const GameObject&)>& inspect)
{
    World& world = World::Current();
    // Building draws from the world's random sequence; a check must not change how the run plays.
    const std::mt19937 random = world.random();
    LoadTransaction transaction(world);
    SceneLoader loader(world, transaction);
    const GameObject* root = loader.BuildPrefab(prefab, nullptr);
    if (inspect)
        inspect(*root);
    // Abort destroys the tree but leaves the transaction open, so its destructor still ends the
    // load batch, with nothing left to destroy.
    transaction.Abort();
    world.random() = random;
}

GameObject* Instantiate(const GameObject& original, Transform* parent)
{
    // WriteObject and BuildObject must share this list: it carries the objects outside the tree
    // that the copy's references still point to.
    std::vector<Object*> externals;
    const nlohmann::json entry = SceneWriter::WriteObject(original, externals);
    World& world = World::Current();
    LoadTransaction transaction(world);
    SceneLoader loader(world, transaction);
    GameObject* root = loader.BuildObject(entry, "copy of " + original.name, ParentObject(parent), externals);
    root->name += "(Clone)";
    transaction.Commit();
    return root;
}

GameObject* Instantiate(const GameObject* original, Transform* parent)
{
    return original ? Instantiate(*original, parent) : nullptr;
}

} // namespace rk
