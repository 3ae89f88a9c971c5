/*
 * Moves pooled objects between an available and an active list per type, parking returned ones
 * under a holder transform. Waking either builds the pools from the definitions or adopts the
 * objects already under the holders, and this has to happen before objects are handed out, because
 * it clears the lists. Dequeue takes from the available list or instantiates a new object when
 * that is empty; Queue reverses the move, and a game reset runs it for the active objects. Both
 * lists hold weak references, so destroyed objects are weeded out along the way.
 */
#include "sdk/core/PoolManagerBase.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "sdk/core/GameManagerBase.h"
#include "sdk/util/ExtensionMethods.h"

#include <algorithm>

namespace QuorvelSDKSlim
{

using GameManagerV1::GameManagerBase;

void PoolManagerBase::OnWakeEvent()
{
    // Documents fill only the saved lists; the table itself is rebuilt from them here.
    if (!PoolItemsDefinition.keyData.empty())
        PoolItemsDefinition.OnAfterDeserialize();

    // Only the number of holders is compared: 3 definitions with 2 holders rebuild the pools,
    // while 3 with 3 are adopted even if a name differs, and HolderOf then supplies the holder it
    // cannot find.
    const bool holdersMatch =
        PoolHolder && static_cast<std::size_t>(PoolHolder->childCount()) == PoolItemsDefinition.size();
    if (!PoolItemsDefinition.empty() && !holdersMatch)
        Prebake();
    else
        CreateFromExistingTransforms();
}

void PoolManagerBase::OnEnable()
{
    GameManagerBase::OnGameReset.Subscribe(this, &PoolManagerBase::OnCoreLoop_Reset);
}

void PoolManagerBase::OnDisable()
{
    GameManagerBase::OnGameReset.Unsubscribe(this, &PoolManagerBase::OnCoreLoop_Reset);
}

void PoolManagerBase::OnCoreLoop_Reset()
{
    for (auto& [type, active] : ActiveObjects)
    {
        // Queue edits the active list, so walk a copy.
        const std::vector<rk::Ref<rk::GameObject>> handedOut = active.List;
        // Going backwards keeps the hand-out order for pools without UseList: after A, B, C were
        // handed out, they return as C, B, A, and TakeAvailable, taking from the end, gives A
        // first again.
        for (auto it = handedOut.rbegin(); it != handedOut.rend(); ++it)
            Queue(type, it->Get());
        // Queue ignores null, so entries whose object was destroyed are still in the active list
        // at this point.
        DropDestroyed(active);
    }
}

rk::GameObject* PoolManagerBase::Dequeue(ePoolType i_type)
{
    rk::GameObject* object = DequeueObject(i_type);
    if (object)
        object->SetActive(true);
    return object;
}

rk::GameObject* PoolManagerBase::Dequeue(ePoolType i_type, glm::vec3 i_Position)
{
    rk::GameObject* object = DequeueObject(i_type);
    if (!object)
        return nullptr;
    // The position is set before activation, so code that runs on enabling already sees the final
    // place.
    object->transform()->SetPosition(i_Position);
    object->SetActive(true);
    return object;
}

rk::GameObject* PoolManagerBase::DequeueObject(ePoolType i_type)
{
    // A lookup with find adds no empty definition for an unknown type, which would upset the
    // holder count check.
    const auto definition = PoolItemsDefinition.find(i_type);
    if (definition == PoolItemsDefinition.end())
    {
        RK_LOG_WARN("pool type {} has no definition", PoolTypeName(i_type));
        return nullptr;
    }
    const PoolConfig& config = definition->second;
    SceneObjectList& available = AvailableObjects[i_type];
    // This must come before the empty check: a list holding only dead references would otherwise
    // count as stocked and yield null instead of growing the pool.
    DropDestroyed(available);

    rk::GameObject* object = nullptr;
    if (available.List.empty())
        object = CreatePooledObject(PickTemplate(config), i_type, PoolTypeName(i_type) + STR_Pool);
    else
        object = TakeAvailable(available, config.UseList);
    if (!object)
        return nullptr;
    ActiveObjects[i_type].List.emplace_back(object);
    return object;
}

void PoolManagerBase::Queue(ePoolType i_Type, rk::GameObject* i_Object)
{
    if (!i_Object)
        return;
    std::erase(ActiveObjects[i_Type].List, rk::Ref<rk::GameObject>(i_Object));
    std::vector<rk::Ref<rk::GameObject>>& available = AvailableObjects[i_Type].List;
    // A second entry for the same object would let two callers receive it at once.
    if (std::find(available.begin(), available.end(), rk::Ref<rk::GameObject>(i_Object)) != available.end())
        return;
    available.emplace_back(i_Object);
    rk::Transform* objectTransform = i_Object->transform();
    objectTransform->SetParent(HolderOf(i_Type));
    objectTransform->SetPosition(glm::vec3(0.f));
    objectTransform->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    i_Object->name = PoolTypeName(i_Type) + STR_Pool;
    i_Object->SetActive(false);
}

void PoolManagerBase::Prebake()
{
    RemoveTransforms();
    CreateTransforms();
}

void PoolManagerBase::RemoveTransforms()
{
    rk::Transform* own = transform();
    // DestroyImmediate shrinks the child list during the loop, so counting down keeps the
    // remaining indices valid.
    for (int i = own->childCount() - 1; i >= 0; --i)
        rk::Object::DestroyImmediate(own->GetChild(i)->gameObject());
    ClearLists();
}

void PoolManagerBase::CreateTransforms()
{
    rk::World& world = rk::World::Current();
    PoolHolder = world.CreateGameObject(STR_PoolHolder, gameObject())->transform();
    for (const auto& [type, config] : PoolItemsDefinition)
    {
        const std::string typeName = PoolTypeName(type);
        PoolHolderType[type] = world.CreateGameObject(typeName, PoolHolder->gameObject())->transform();
        SceneObjectList created;
        for (int pass = 0; pass < config.InitialQuantity; ++pass)
        {
            // With UseList, 2 templates and InitialQuantity 3 make 6 objects, and both objects of
            // the first pass share the name ending in " Pool 0".
            const std::string name = typeName + STR_Pool + std::to_string(pass);
            std::vector<const rk::AssetRef<rk::Prefab>*> templates;
            if (config.UseList)
                for (const auto& entry : config.TemplateList)
                    templates.push_back(&entry);
            else
                templates.push_back(&config.Template);
            for (const rk::AssetRef<rk::Prefab>* entry : templates)
            {
                rk::GameObject* object = CreatePooledObject(*entry, type, name);
                if (!object)
                    continue;
                // Available objects wait inactive; Dequeue switches them on.
                object->SetActive(false);
                created.List.emplace_back(object);
            }
        }
        AvailableObjects[type] = std::move(created);
        ActiveObjects[type] = SceneObjectList();
    }
}

void PoolManagerBase::CreateFromExistingTransforms()
{
    ClearLists();
    RebuildLists();
}

void PoolManagerBase::RebuildLists()
{
    for (const auto& [type, config] : PoolItemsDefinition)
    {
        rk::Transform* holder = HolderOf(type);
        SceneObjectList available;
        // Each child becomes available whatever its active state, and the active list starts
        // empty. PoolHolder itself is skipped in case it sits under the holder that was found.
        for (int i = 0; i < holder->childCount(); ++i)
            if (rk::Transform* child = holder->GetChild(i); child != PoolHolder.Get())
                available.List.emplace_back(child->gameObject());
        AvailableObjects[type] = std::move(available);
        ActiveObjects[type] = SceneObjectList();
    }
}

void PoolManagerBase::ClearLists()
{
    ActiveObjects.clear();
    AvailableObjects.clear();
    PoolHolderType.clear();
}

rk::Transform* PoolManagerBase::HolderOf(ePoolType i_Type)
{
    // The reference points into the table, so assigning to it below also caches the holder for
    // later calls. A destroyed holder reads as empty and is searched for again.
    rk::Ref<rk::Transform>& holder = PoolHolderType[i_Type];
    if (holder)
        return holder.Get();
    const std::string typeName = PoolTypeName(i_Type);
    holder = ExtensionMethods::FindDeepChild(transform(), typeName);
    if (holder)
        return holder.Get();
    // A scene whose holders do not match its definitions gets the missing one rather than failing.
    if (!PoolHolder)
        PoolHolder = rk::World::Current().CreateGameObject(STR_PoolHolder, gameObject())->transform();
    holder = rk::World::Current().CreateGameObject(typeName, PoolHolder->gameObject())->transform();
    return holder.Get();
}

rk::GameObject* PoolManagerBase::CreatePooledObject(const rk::AssetRef<rk::Prefab>& i_Template,
                                                    ePoolType i_Type, const std::string& i_Name)
{
    if (!i_Template)
        return nullptr;
    rk::GameObject* object = rk::Instantiate(*i_Template, HolderOf(i_Type));
    if (object)
        object->name = i_Name;
    return object;
}

const rk::AssetRef<rk::Prefab>& PoolManagerBase::PickTemplate(const PoolConfig& i_Config)
{
    // The function returns a reference, so the empty result needs static storage;
    // CreatePooledObject turns it into null.
    static const rk::AssetRef<rk::Prefab> s_None;
    if (!i_Config.UseList)
        return i_Config.Template;
    if (i_Config.TemplateList.empty())
        return s_None;
    const int index = rk::Random::Range(0, static_cast<int>(i_Config.TemplateList.size()));
    return i_Config.TemplateList[static_cast<std::size_t>(index)];
}

rk::GameObject* PoolManagerBase::TakeAvailable(SceneObjectList& i_Available, bool i_UseList)
{
    const int count = static_cast<int>(i_Available.List.size());
    // The list must not be empty, since a count of 0 would give index -1 here; DequeueObject
    // checks this first.
    const int index = i_UseList ? rk::Random::Range(0, count) : count - 1;
    rk::GameObject* object = i_Available.List[static_cast<std::size_t>(index)].Get();
    i_Available.List.erase(i_Available.List.begin() + index);
    return object;
}

void PoolManagerBase::DropDestroyed(SceneObjectList& i_List)
{
    std::erase_if(i_List.List, [](const rk::Ref<rk::GameObject>& object) { return !object; });
}

} // namespace QuorvelSDKSlim
