#pragma once
// Scene singletons: one live instance per type, found or created on first access.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/Fields.h"
#include "sdk/core/ISingelton.h"
#include "sdk/core/SingletonBase.h"
#include "sdk/core/TypeName.h"

#include <string>

namespace QuorvelSDKSlim
{

// A scene component with exactly one registered instance of T (T derives from Singleton<T>).
template <class T>
class Singleton : public SingletonBase<Singleton<T>>, public ISingelton
{
public:
    // Keep the object alive across scene loads (set in the scene).
    bool DontDestroyLoad = false;
    // Inspector caption only.
    std::string emptyTitle;

    // The live instance: the registered one, else the first in the scene, else a newly created one.
    static T* Instance();
    // True when no live instance is registered; never creates one.
    static bool IsInstanceNull() { return !s_Instance; }
    // Marks the object to survive scene loads, detaching it from its parent first.
    void setDontDestroyOnLoad();

    // Registers the first instance; a later duplicate destroys its object and skips OnWakeEvent.
    void Awake() final;
    // Whether this singleton writes its diagnostic lines.
    bool IsSingletonLogsEnabled() const override { return m_IsSingletonLogsEnabled; }
    // Turns this singleton's diagnostic lines on or off.
    void SetIsSingletonLogsEnabled(bool i_Value) override { m_IsSingletonLogsEnabled = i_Value; }
    // The subclass's initialisation, run once by the registered instance's wake-up.
    virtual void OnWakeEvent() {}
    // Runs once before the first frame.
    void Start() override {}
    // Runs whenever the component stops being enabled.
    void OnDisable() override {}
    // Runs when the component is destroyed.
    void OnDestroy() override {}

    // The singleton's serialised fields; subclasses call this first from their own table.
    template <class D>
    static void DescribeFields(rk::Fields<D>& f)
    {
        f("DontDestroyLoad", &Singleton::DontDestroyLoad)("m_IsSingletonLogsEnabled",
                                                          &Singleton::m_IsSingletonLogsEnabled);
    }

protected:
    // Diagnostic switch (set in the scene).
    bool m_IsSingletonLogsEnabled = false;
    // Set when this instance found itself a duplicate and destroyed its object.
    bool m_IsDestroyed = false;

    // The registered instance; held weakly, so a destroyed one reads as none and is searched again.
    // Held as the singleton layer so that the SDK compiles against a game type it only declares.
    static inline rk::Ref<Singleton<T>> s_Instance;

private:
    // Stores the instance, arranging for it to be forgotten when the world is torn down.
    static void Register(Singleton<T>* i_Instance);
};

template <class T>
T* Singleton<T>::Instance()
{
    if (s_Instance)
        return static_cast<T*>(s_Instance.Get());
    Register(rk::World::Current().FindObjectOfType<T>());
    if (!s_Instance)
    {
        rk::GameObject* holder = rk::World::Current().CreateGameObject("[Singleton] " + TypeName::Of<T>());
        Register(holder->AddComponent<T>());
    }
    else if (s_Instance->IsSingletonLogsEnabled())
    {
        RK_LOG_DEBUG("singleton {} found in the scene", TypeName::Of<T>());
    }
    return static_cast<T*>(s_Instance.Get());
}

template <class T>
void Singleton<T>::setDontDestroyOnLoad()
{
    DontDestroyLoad = true;
    if (this->transform()->parent())
        this->transform()->SetParent(nullptr);
    rk::World::Current().DontDestroyOnLoad(this->gameObject());
}

template <class T>
void Singleton<T>::Awake()
{
    if (!s_Instance)
    {
        Register(this);
    }
    else if (s_Instance.Get() != this)
    {
        m_IsDestroyed = true;
        rk::Object::Destroy(this->gameObject());
        return;
    }
    if (DontDestroyLoad)
        setDontDestroyOnLoad();
    OnWakeEvent();
}

template <class T>
void Singleton<T>::Register(Singleton<T>* i_Instance)
{
    // A world's teardown forgets the instance, so the next world starts without one.
    [[maybe_unused]] static const bool s_ClearedOnTeardown =
        (rk::World::AddTeardownHook([] { s_Instance.Reset(); }), true);
    s_Instance = i_Instance;
}

} // namespace QuorvelSDKSlim
