#pragma once
// A named node of the scene: owns its transform, its components and its children.

#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rk
{

class Component;
class Scene;
class Transform;

// A scene object. Create one with World::CreateGameObject (or GameObject::Create).
class GameObject final : public Object
{
public:
    // Creates an object in the current world's active scene (or under `parent`).
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // Frees the components and children it owns.
    ~GameObject() override;

    // The object's name.
    std::string name;
    // The object's tag; "Untagged" unless set.
    std::string tag = "Untagged";
    // Layer index 0..31.
    int layer = 0;

    // The object's transform (always present).
    Transform* transform() const { return m_Transform; }
    // The scene the object's root belongs to.
    Scene* scene() const;
    // The parent object, or null for a root.
    GameObject* parent() const { return m_Parent; }
    // Direct children in order.
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_Children; }

    // The object's own active switch.
    bool activeSelf() const { return m_ActiveSelf; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const;
    // Sets the active switch, running the lifecycle hooks of the subtree.
    void SetActive(bool active);
    // Whether the tag equals `value`.
    bool CompareTag(std::string_view value) const { return tag == value; }
    // Whether Destroy was requested for this object or one above it, so it goes at the end of the frame.
    bool awaitsDestruction() const { return m_AwaitsDestruction; }

    // Adds a new component of type T, waking it when the object is active.
    template <class T>
    T* AddComponent();
    // Adds an already constructed component of the registered type `typeName`.
    Component* AddComponent(std::unique_ptr<Component> component, std::string typeName, int executionOrder);
    // The first component of type T, or null.
    template <class T>
    T* GetComponent() const;
    // Every component of type T on this object.
    template <class T>
    std::vector<T*> GetComponents() const;
    // The first component of type T on this object or a descendant (inactive ones only when asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // Every component of type T on this object and its descendants.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The first component of type T on this object or an ancestor.
    template <class T>
    T* GetComponentInParent() const;
    // All components in attachment order (the transform first).
    const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }
    // Whether a component attached to it may override one of `hooks` (ComponentHook bits); removing a
    // component does not clear its hooks, so false is certain and true only likely.
    bool MayOverride(std::uint8_t hooks) const { return (m_ComponentHooks & hooks) != 0; }

    // Visits this object and every descendant depth-first, parents before children.
    template <class Visit>
    void VisitHierarchy(Visit&& visit, bool includeInactive = true);

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    // Objects are made by the world only.
    explicit GameObject(std::string objectName);

    // The scene this object belongs to.
    Scene* m_Scene = nullptr;
    // Parent object, null for a root.
    GameObject* m_Parent = nullptr;
    // The transform, always the first component.
    Transform* m_Transform = nullptr;
    // Components in attachment order.
    std::vector<std::unique_ptr<Component>> m_Components;
    // Child objects in sibling order.
    std::vector<std::unique_ptr<GameObject>> m_Children;
    // The object's own active flag, regardless of its parents.
    bool m_ActiveSelf = true;
    // Destroy was requested for this object or an ancestor; kept up to date by the world.
    bool m_AwaitsDestruction = false;
    // Marked by the world while it takes a batch of objects out of their lists.
    bool m_Detaching = false;
    // The hooks of every component ever attached.
    std::uint8_t m_ComponentHooks = 0;
};

} // namespace rk

#include "engine/core/Component.h"

template <class T>
T* rk::GameObject::AddComponent()
{
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(AddComponent(MakeComponent<T>(), std::string(), T::ExecutionOrder));
}

template <class T>
T* rk::GameObject::GetComponent() const
{
    for (const auto& component : m_Components)
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyRequested())
            return typed;
    return nullptr;
}

template <class T>
std::vector<T*> rk::GameObject::GetComponents() const
{
    std::vector<T*> found;
    for (const auto& component : m_Components)
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyRequested())
            found.push_back(typed);
    return found;
}

template <class Visit>
void rk::GameObject::VisitHierarchy(Visit&& visit, bool includeInactive)
{
    if (!includeInactive && !m_ActiveSelf)
        return;
    visit(*this);
    for (std::size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->VisitHierarchy(visit, includeInactive);
}

template <class T>
T* rk::GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy())
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    for (const auto& child : m_Children)
        if (T* found = child->GetComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

template <class T>
std::vector<T*> rk::GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy())
        return found;
    const_cast<GameObject*>(this)->VisitHierarchy(
        [&](GameObject& object)
        {
            for (T* component : object.GetComponents<T>())
                found.push_back(component);
        },
        includeInactive);
    return found;
}

template <class T>
T* rk::GameObject::GetComponentInParent() const
{
    for (const GameObject* object = this; object; object = object->m_Parent)
        if (T* found = object->GetComponent<T>())
            return found;
    return nullptr;
}
