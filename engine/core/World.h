#pragma once
// The world: scenes, time, the frame loop and every subsystem hang off one object.

#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/TimerScheduler.h"
#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <typeindex>
#include <vector>

namespace rk
{

// Owns the loaded scenes and runs frames. One world is current at a time (tests build a fresh one).
class World
{
public:
    // Creates a world with one empty active scene and makes it current.
    explicit World(std::uint32_t seed = 0);
    // Destroys every object, clears the registered static state and stops being current.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world; the program must have one.
    static World& Current();
    // Whether a world exists.
    static bool HasCurrent();
    // Registers a reset run whenever a world is torn down (singletons, static events).
    static void AddTeardownHook(std::function<void()> hook);

    // Runs one frame of `unscaledDt` real seconds.
    void RunFrame(float unscaledDt);

    // Creates an object under `parent`, or as a root of `scene` (default: the active scene).
    GameObject* CreateGameObject(std::string name = "GameObject", GameObject* parent = nullptr,
                                 Scene* scene = nullptr);
    // Objects created until EndLoadBatch wake together, in execution order, when the batch ends.
    void BeginLoadBatch();
    // Wakes and enables everything created since BeginLoadBatch.
    void EndLoadBatch();
    // Destroys the object at the end of the frame.
    void Destroy(Object* object);
    // Destroys the object now: OnDisable, OnDestroy, then the memory.
    void DestroyImmediate(Object* object);

    // Creates a new empty scene; the first one becomes active.
    Scene& CreateScene(std::string name, std::string path = {});
    // The scene new objects go to.
    Scene& ActiveScene() { return *m_ActiveScene; }
    // Makes `scene` the one new objects go to.
    void SetActiveScene(Scene& scene) { m_ActiveScene = &scene; }
    // Every loaded scene, the keep-alive scene included.
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return m_Scenes; }
    // Destroys a scene's objects and removes it (the keep-alive scene stays).
    void UnloadScene(Scene& scene);
    // The scene that holds objects kept across scene loads.
    Scene& DontDestroyOnLoadScene() { return *m_KeepAliveScene; }
    // Moves a root object (or the root of the object) into the keep-alive scene.
    void DontDestroyOnLoad(GameObject* object);
    // Raised after a scene finished loading.
    Event<void(Scene*)> sceneLoaded;

    // Visits every object of every scene depth-first.
    template <class Visit>
    void VisitAll(Visit&& visit, bool includeInactive = true);
    // The first component of type T in the loaded scenes (active objects unless asked).
    template <class T>
    T* FindObjectOfType(bool includeInactive = false);
    // Every component of type T in the loaded scenes.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    // The first active object named `name`.
    GameObject* Find(const std::string& name);

    // Adds a frame-loop service; the world owns it.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system);
    // The service of type T, or null.
    template <class T>
    T* GetSystem() const;

    // Sends the application pause notification to every active component.
    void NotifyApplicationPause(bool paused);
    // Sends the quit notification to every active component.
    void NotifyApplicationQuit();

    // This world's time.
    TimeState& time() { return m_Time; }
    // This world's application facts.
    ApplicationState& application() { return m_Application; }
    // This world's screen facts.
    ScreenState& screen() { return m_Screen; }
    // This world's random generator.
    std::mt19937& random() { return m_Random; }
    // Routines of every component.
    RoutineScheduler& routines() { return m_Routines; }
    // Named one-shot timers of every component.
    TimerScheduler& timers() { return m_Timers; }
    // Number of components currently receiving per-frame calls.
    std::size_t LiveComponentCount() const { return m_Live.size() + m_PendingLive.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct LiveEntry
    {
        Component* component;
        int order;
        std::uint64_t sequence;
    };

    void AttachComponent(GameObject& object, Component& component);
    void ActivateHierarchy(GameObject& object);
    void DeactivateHierarchy(GameObject& object);
    void WakeAndEnable(std::vector<Component*> components);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void RunPendingStarts();
    void MergePendingLive();
    template <class Call>
    void ForEachLive(Call&& call);
    template <class Call>
    void ForEachSystem(Call&& call);
    void RunFixedSteps(float scaledDt);
    void AdvanceTime(float unscaledDt);
    void FlushDestroyQueue();
    void DestroyObjectNow(GameObject& object);
    void DestroyObjectsNow(const std::vector<Ref<GameObject>>& objects);
    void DestroyRoots(Scene& scene);
    void DestroyComponentNow(Component& component);
    void ForgetComponent(Component& component);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene);
    void Reparent(GameObject& object, GameObject* parent, Scene* scene);
    std::vector<Ref<Component>> CollectComponents(GameObject& top, bool activeOnly);

    TimeState m_Time;
    ApplicationState m_Application;
    ScreenState m_Screen;
    std::mt19937 m_Random;
    RoutineScheduler m_Routines;
    TimerScheduler m_Timers;
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    Scene* m_ActiveScene = nullptr;
    Scene* m_KeepAliveScene = nullptr;
    std::vector<LiveEntry> m_Live;
    std::vector<LiveEntry> m_PendingLive;
    std::vector<Ref<Component>> m_PendingStart;
    std::vector<Ref<Object>> m_DestroyQueue;
    std::vector<Component*> m_LoadBatch;
    int m_LoadBatchDepth = 0;
    World* m_Previous = nullptr;
    std::uint64_t m_NextSequence = 1;
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> m_Systems;
};

template <class Visit>
void World::VisitAll(Visit&& visit, bool includeInactive)
{
    for (std::size_t s = 0; s < m_Scenes.size(); ++s)
        for (std::size_t r = 0; r < m_Scenes[s]->m_Roots.size(); ++r)
            m_Scenes[s]->m_Roots[r]->VisitHierarchy(visit, includeInactive);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive)
{
    T* found = nullptr;
    VisitAll(
        [&](GameObject& object)
        {
            if (!found && !object.IsDestroyRequested())
                found = object.GetComponent<T>();
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive)
{
    std::vector<T*> found;
    VisitAll(
        [&](GameObject& object)
        {
            if (object.IsDestroyRequested())
                return;
            for (T* component : object.GetComponents<T>())
                found.push_back(component);
        },
        includeInactive);
    return found;
}

template <class T>
T& World::AddSystem(std::unique_ptr<T> system)
{
    T& ref = *system;
    m_Systems.emplace_back(std::type_index(typeid(T)), std::move(system));
    return ref;
}

template <class T>
T* World::GetSystem() const
{
    for (const auto& [type, system] : m_Systems)
        if (type == std::type_index(typeid(T)))
            return static_cast<T*>(system.get());
    return nullptr;
}

} // namespace rk
