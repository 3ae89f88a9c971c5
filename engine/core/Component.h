#pragma once
// Base of every behaviour attached to a game object, with the engine's lifecycle hooks.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace rk
{

class GameObject;
class Transform;
class Collider;
struct Collision;

// The per-frame and contact hooks, as bits: the world and the physics call each only on components whose
// type overrides it.
enum ComponentHook : std::uint8_t
{
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    // Any of OnCollisionEnter, OnCollisionStay, OnCollisionExit.
    kCollisionHooks = 8,
    // Any of OnTriggerEnter, OnTriggerStay, OnTriggerExit.
    kTriggerHooks = 16,
    kEveryHook = kFixedUpdateHook | kUpdateHook | kLateUpdateHook | kCollisionHooks | kTriggerHooks
};

// A behaviour on a game object. Subclasses override the hooks they need.
class Component : public Object
{
public:
    // Default execution order; subclasses that must run earlier or later redeclare it.
    static constexpr int ExecutionOrder = 0;

    // Virtual, so the owning object can delete any component type.
    ~Component() override;

    // The object this component is attached to.
    GameObject* gameObject() const { return m_GameObject; }
    // The transform of that object.
    Transform* transform() const { return m_Transform; }
    // Name of the owning object.
    const std::string& name() const;
    // Tag of the owning object.
    const std::string& tag() const;
    // Whether the owning object carries `tag`.
    bool CompareTag(std::string_view tag) const;

    // The component's own switch (transforms are always enabled).
    bool enabled() const { return m_Enabled; }
    // Turns the component on or off, running OnEnable/OnDisable when the object is active.
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Execution order this instance runs at.
    int executionOrder() const { return m_ExecutionOrder; }
    // Whether its type overrides any of `hooks` (ComponentHook bits).
    bool Overrides(std::uint8_t hooks) const { return (m_Hooks & hooks) != 0; }
    // Registered type name (set by the type registry or by AddComponent).
    const std::string& typeName() const { return m_TypeName; }

    // Another component of type T on the same object, or null.
    template <class T>
    T* GetComponent() const;

    // Runs `action` after `delaySeconds` of game time, unless cancelled by `methodName`.
    void Invoke(std::string methodName, float delaySeconds, std::function<void()> action);
    // Cancels every pending Invoke of `methodName` on this component.
    void CancelInvoke(const std::string& methodName);
    // Cancels every pending Invoke of this component.
    void CancelInvoke();
    // Whether an Invoke of `methodName` is pending.
    bool IsInvoking(const std::string& methodName) const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    Coroutine StartCoroutine(Routine routine);
    // Stops one routine started by this component.
    void StopCoroutine(const Coroutine& routine);
    // Stops every routine of this component.
    void StopAllCoroutines();

    // Called once when the component first becomes active.
    virtual void Awake() {}
    // Called whenever the component becomes enabled and active.
    virtual void OnEnable() {}
    // Called once before the component's first Update.
    virtual void Start() {}
    // Called every frame.
    virtual void Update() {}
    // Called every fixed physics step.
    virtual void FixedUpdate() {}
    // Called every frame after all Updates, timers, routines and tweens.
    virtual void LateUpdate() {}
    // Called whenever the component stops being enabled and active.
    virtual void OnDisable() {}
    // Called once before the component is destroyed, if it was ever awake.
    virtual void OnDestroy() {}
    // A solid collision with another collider began.
    virtual void OnCollisionEnter(const Collision&) {}
    // A solid collision continues this step.
    virtual void OnCollisionStay(const Collision&) {}
    // A solid collision ended.
    virtual void OnCollisionExit(const Collision&) {}
    // Another collider entered a trigger on this object (or this entered a trigger).
    virtual void OnTriggerEnter(Collider*) {}
    // Another collider stays inside the trigger this step.
    virtual void OnTriggerStay(Collider*) {}
    // Another collider left the trigger.
    virtual void OnTriggerExit(Collider*) {}
    // The application lost (true) or regained (false) focus.
    virtual void OnApplicationPause(bool) {}
    // The application is quitting.
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;
    template <class T>
    friend std::unique_ptr<T> MakeComponent();
    // The object this component is attached to.
    GameObject* m_GameObject = nullptr;
    // That object's transform, kept here: renderers and scripts ask for it every frame, and the hop through
    // the object costs a cache miss per component in a big crowd.
    Transform* m_Transform = nullptr;
    // Registered type name, used by scenes and messages.
    std::string m_TypeName;
    // Lower runs earlier among the world's components.
    int m_ExecutionOrder = 0;
    // Creation order, breaking ties of execution order.
    std::uint64_t m_Sequence = 0;
    // The enabled flag as the game set it.
    bool m_Enabled = true;
    // Whether Awake has run.
    bool m_Awake = false;
    // Whether Start has run.
    bool m_Started = false;
    // Whether OnEnable ran without a matching OnDisable yet.
    bool m_EnabledCalled = false;
    // Whether the component is on (or waiting to join) the world's update list.
    bool m_InLive = false;
    // The hooks its type overrides; every hook unless made by MakeComponent.
    std::uint8_t m_Hooks = kEveryHook;
};

// The hooks T overrides, known from the class that declares each name. An override must be public for this
// to compile.
template <class T>
constexpr std::uint8_t OverriddenHooks()
{
    using Hook = void (Component::*)();
    using CollisionHook = void (Component::*)(const Collision&);
    using TriggerHook = void (Component::*)(Collider*);
    std::uint8_t hooks = 0;
    if (!std::is_same_v<decltype(&T::FixedUpdate), Hook>)
        hooks |= kFixedUpdateHook;
    if (!std::is_same_v<decltype(&T::Update), Hook>)
        hooks |= kUpdateHook;
    if (!std::is_same_v<decltype(&T::LateUpdate), Hook>)
        hooks |= kLateUpdateHook;
    if (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook> ||
        !std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook> ||
        !std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>)
        hooks |= kCollisionHooks;
    if (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
        !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
        !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>)
        hooks |= kTriggerHooks;
    return hooks;
}

// A new component of type T that the world calls only for the hooks T overrides.
template <class T>
std::unique_ptr<T> MakeComponent()
{
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>();
    static_cast<Component&>(*component).m_Hooks = OverriddenHooks<T>();
    return component;
}

} // namespace rk

#include "engine/core/GameObject.h"

template <class T>
T* rk::Component::GetComponent() const
{
    return m_GameObject->GetComponent<T>();
}
