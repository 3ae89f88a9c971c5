#pragma once
// Recycled scene objects per pool type: created ahead of time from definitions, handed out and taken
// back, grown on demand, and all taken back on every game reset.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Prefab.h"
#include "sdk/core/DictionaryPoolTypeListPoolConfig.h"
#include "sdk/core/DictionaryPoolTypeListSceneObject.h"
#include "sdk/core/DictionaryPoolTypeListTransform.h"
#include "sdk/core/Singleton.h"
#include "sdk/core/ePoolType.h"

#include <glm/vec3.hpp>
#include <string>

namespace QuorvelSDKSlim
{

class PoolManager;

// The SDK half of the game's pool manager; the game's PoolManager adds its shortcuts.
class PoolManagerBase : public Singleton<PoolManager>
{
public:
    // Name of the object that holds one holder per pool type.
    static constexpr const char* STR_PoolHolder = "Pool Holder";
    // Infix of a pooled object's name: type, this text, then the pre-creation pass if any.
    static constexpr const char* STR_Pool = " Pool ";

    // The definitions, one per pool type (set in the scene).
    DictionaryPoolTypeListPoolConfig PoolItemsDefinition;
    // Objects handed out.
    DictionaryPoolTypeListSceneObject ActiveObjects;
    // Objects ready to hand out (inactive, under their type's holder).
    DictionaryPoolTypeListSceneObject AvailableObjects;
    // The "Pool Holder" object under the manager.
    rk::Ref<rk::Transform> PoolHolder;
    // One holder per type, named after the type, under PoolHolder.
    DictionaryPoolTypeListTransform PoolHolderType;

    // Pre-creates everything when the holders do not match the definitions, else adopts the scene's.
    void OnWakeEvent() override;
    // Follows game resets.
    void OnEnable() override;
    // Stops following game resets.
    void OnDisable() override;
    // Takes back every active object of every type, the last handed out first.
    virtual void OnCoreLoop_Reset();

    // Hands out an object of `i_type`, activated; none when the type cannot make one.
    rk::GameObject* Dequeue(ePoolType i_type);
    // Hands out an object of `i_type` placed at world `i_Position`, activated.
    rk::GameObject* Dequeue(ePoolType i_type, glm::vec3 i_Position);
    // Hands out an object of `i_type` without activating it; grows the pool when none is available.
    rk::GameObject* DequeueObject(ePoolType i_type);
    // Takes `i_Object` back: inactive, under its type's holder at the origin; a second return is ignored.
    void Queue(ePoolType i_Type, rk::GameObject* i_Object);

    // Destroys the manager's children, then pre-creates every pool from its definition.
    void Prebake();
    // Destroys every child of the manager now (last first) and empties the run-time tables.
    void RemoveTransforms();
    // Creates the holders and the InitialQuantity passes of every definition.
    void CreateTransforms();
    // Empties the run-time tables, then adopts the objects already under the holders.
    void CreateFromExistingTransforms();
    // Finds each type's holder among the manager's descendants; its children become available.
    void RebuildLists();
    // Empties the active, available and holder tables.
    void ClearLists();

    // The manager's serialised fields.
    template <class D>
    static void DescribeFields(rk::Fields<D>& f)
    {
        Singleton<PoolManager>::DescribeFields(f);
        f("PoolItemsDefinition", &PoolManagerBase::PoolItemsDefinition)("PoolHolder",
                                                                        &PoolManagerBase::PoolHolder);
    }

private:
    // The holder of `i_Type`, created under PoolHolder when the scene lacks it.
    rk::Transform* HolderOf(ePoolType i_Type);
    // A new object from `i_Template` under its type's holder, named `i_Name`; none without a template.
    rk::GameObject* CreatePooledObject(const rk::AssetRef<rk::Prefab>& i_Template, ePoolType i_Type,
                                       const std::string& i_Name);
    // The template a pool grows from: a random list entry with UseList, else the single one.
    static const rk::AssetRef<rk::Prefab>& PickTemplate(const PoolConfig& i_Config);
    // Takes the next available object out of `i_Available`: a random one with UseList, else the last.
    static rk::GameObject* TakeAvailable(SceneObjectList& i_Available, bool i_UseList);
    // Drops entries whose objects were destroyed meanwhile.
    static void DropDestroyed(SceneObjectList& i_List);
};

} // namespace QuorvelSDKSlim
