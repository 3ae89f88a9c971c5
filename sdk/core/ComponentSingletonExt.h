#pragma once
// The lighter singleton flavour: no duplicate destruction, a temporary instance on demand, none after quit.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "sdk/core/TypeName.h"

#include <string>

// A scene component reachable through `instance()`; T derives from ComponentSingletonExt<T>.
template <class T>
class ComponentSingletonExt : public rk::Component
{
public:
    // Prefix of the name of an object created on demand.
    static constexpr const char* STR_TempInstanceOf = "Temp Instance of ";
    // Diagnostic text when a temporary instance is created.
    static constexpr const char* STR_NoInstanceOfATemporaryOneIsCreated =
        "No instance of {0}, a temporary one is created.";
    // Diagnostic text when creating the temporary instance failed.
    static constexpr const char* STR_ProblemDuringTheCreationOf = "Problem during the creation of {0}";

    // Set once the application began quitting; no instance is handed out after that.
    static inline bool IsShuttingDown = false;

    // The live instance, found or created on demand; none once the application is quitting.
    static T* instance();

    // The subclass's one-time set-up.
    virtual void Init() {}
    // Stops handing out instances.
    void OnApplicationQuit() override;
    // Registers this component when none is registered; duplicates are left alone.
    void Awake() override;

protected:
    // The registered instance.
    static inline rk::Ref<ComponentSingletonExt<T>> m_Instance;

private:
    // Stores the instance.
    static void Register(ComponentSingletonExt<T>* i_Instance);
    // Arranges for the instance and the quit flag to be reset when the world is torn down.
    static void ResetOnTeardown();
    // Runs Init the first time only.
    void InitOnce();

    // Init has run on this instance.
    bool m_IsInitialised = false;
};

template <class T>
T* ComponentSingletonExt<T>::instance()
{
    if (IsShuttingDown)
        return nullptr;
    if (!m_Instance)
    {
        Register(rk::World::Current().FindObjectOfType<T>());
        if (!m_Instance)
        {
            RK_LOG_DEBUG("No instance of {}, a temporary one is created.", QuorvelSDKSlim::TypeName::Of<T>());
            rk::GameObject* holder =
                rk::World::Current().CreateGameObject(STR_TempInstanceOf + QuorvelSDKSlim::TypeName::Of<T>());
            Register(holder->AddComponent<T>());
        }
        m_Instance->InitOnce();
    }
    return static_cast<T*>(m_Instance.Get());
}

template <class T>
void ComponentSingletonExt<T>::OnApplicationQuit()
{
    ResetOnTeardown();
    IsShuttingDown = true;
    m_Instance.Reset();
}

template <class T>
void ComponentSingletonExt<T>::Awake()
{
    if (m_Instance)
        return;
    Register(this);
    InitOnce();
}

template <class T>
void ComponentSingletonExt<T>::InitOnce()
{
    // Found and created instances reach here twice (wake and accessor); set-up must run once.
    if (m_IsInitialised)
        return;
    m_IsInitialised = true;
    Init();
}

template <class T>
void ComponentSingletonExt<T>::Register(ComponentSingletonExt<T>* i_Instance)
{
    ResetOnTeardown();
    m_Instance = i_Instance;
}

template <class T>
void ComponentSingletonExt<T>::ResetOnTeardown()
{
    // A world's teardown forgets the instance and the quit flag, so the next world starts fresh.
    [[maybe_unused]] static const bool s_Hooked = (rk::World::AddTeardownHook(
                                                       []
                                                       {
                                                           m_Instance.Reset();
                                                           IsShuttingDown = false;
                                                       }),
                                                   true);
}
