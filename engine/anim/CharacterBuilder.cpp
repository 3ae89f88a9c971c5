/*
 * Turns a skin description into a hierarchy of objects in the current world. Build makes the
 * scaled root, creates the bone objects beneath it, then hangs each shape on its bone and finally
 * adds an animator if the skin names a controller. Bone objects are kept in the same order as the
 * skin's bones, so an index from FindBone selects from both lists.
 */
#include "engine/anim/CharacterBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include <string>
#include <vector>

namespace rk
{

namespace
{

std::vector<GameObject*> BuildBones(const SkinDescription& skin, GameObject* root)
{
    World& world = World::Current();
    std::vector<GameObject*> bones;
    for (const SkinBone& bone : skin.bones)
    {
        // Unchecked data (built in code) may name a parent that is missing or comes later: use the root.
        const int parent = skin.FindBone(bone.parent);
        // `bones` holds only the objects made so far, so a later parent fails this test: bone 2
        // naming bone 4 gives 4 < 2, and it goes under the root.
        const bool known = parent >= 0 && parent < static_cast<int>(bones.size());
        GameObject* object = world.CreateGameObject(bone.name, known ? bones[parent] : root);
        object->transform()->SetLocalPosition(bone.position);
        object->transform()->SetLocalRotation(bone.rotation);
        bones.push_back(object);
    }
    return bones;
}

// Shapes are children of their bone, so their size never scales the bones further down the chain.
void AddVisual(const SkinVisual& visual, GameObject* bone, int index, const glm::vec4& tint)
{
    // The index counts through all the skin's visuals, not per bone: visual 4 on Head becomes
    // "HeadShape4".
    GameObject* object =
        World::Current().CreateGameObject(bone->name + "Shape" + std::to_string(index), bone);
    object->transform()->SetLocalPosition(visual.position);
    object->transform()->SetLocalRotation(visual.rotation);
    object->transform()->SetLocalScale(visual.size);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = ParseMeshKind(visual.mesh).value_or(MeshKind::Box);
    renderer->SetColor(visual.tinted ? visual.color * tint : visual.color);
}

} // namespace

GameObject* CharacterBuilder::Build(const SkinDescription& skin, GameObject* parent, const glm::vec4& tint)
{
    GameObject* root = World::Current().CreateGameObject(skin.name, parent);
    root->transform()->SetLocalScale(glm::vec3(skin.scale));
    const std::vector<GameObject*> bones = BuildBones(skin, root);
    for (std::size_t i = 0; i < skin.visuals.size(); ++i)
    {
        const SkinVisual& visual = skin.visuals[i];
        // A shape whose bone is not found is skipped.
        if (const int bone = skin.FindBone(visual.bone); bone >= 0)
            AddVisual(visual, bones[bone], static_cast<int>(i), tint);
    }
    if (!skin.controller.empty())
        root->AddComponent<Animator>()->LoadController(skin.controller);
    return root;
}

} // namespace rk
