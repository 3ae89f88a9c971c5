/*
 * Builds scene nodes and binds components to them, leaving lifecycle work to the current World.
 * The constructor wires the transform by hand; later components go through AddComponent, which
 * gives them that same transform pointer before the world attaches them. Scene and effective
 * activity are not cached but found by walking the parent chain, so they follow a change of
 * parent.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace rk
{

GameObject::GameObject(std::string objectName) : name(std::move(objectName))
{
    // Made like any component, so the loops that look for hooks skip it: a transform overrides none.
    auto transform = MakeComponent<Transform>();
    m_Transform = transform.get();
    m_Transform->m_GameObject = this;
    m_Transform->m_Transform = m_Transform;
    m_Transform->m_TypeName = "Transform";
    // Set by hand because the transform does not pass through World::AttachComponent.
    m_Transform->m_Awake = true;
    m_Components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string objectName, GameObject* parent)
{
    return World::Current().CreateGameObject(std::move(objectName), parent);
}

Scene* GameObject::scene() const
{
    const GameObject* root = this;
    while (root->m_Parent)
        root = root->m_Parent;
    return root->m_Scene;
}

bool GameObject::activeInHierarchy() const
{
    for (const GameObject* object = this; object; object = object->m_Parent)
        if (!object->m_ActiveSelf)
            return false;
    return true;
}

void GameObject::SetActive(bool active)
{
    if (m_ActiveSelf == active)
        return;
    // Under an inactive parent the subtree stays inactive whichever way the switch goes, so only
    // the flag changes.
    const bool parentActive = !m_Parent || m_Parent->activeInHierarchy();
    m_ActiveSelf = active;
    if (!parentActive || !World::HasCurrent())
        return;
    if (active)
        World::Current().ActivateHierarchy(*this);
    else
        World::Current().DeactivateHierarchy(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, std::string typeName,
                                    int executionOrder)
{
    Component& added = *component;
    added.m_GameObject = this;
    added.m_Transform = m_Transform;
    added.m_TypeName = std::move(typeName);
    added.m_ExecutionOrder = executionOrder;
    // Merged before attaching, so MayOverride already covers this component when the world
    // receives it.
    m_ComponentHooks |= added.m_Hooks;
    m_Components.push_back(std::move(component));
    World::Current().AttachComponent(*this, added);
    return &added;
}

} // namespace rk
