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

#include <array>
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
    // Whether something waits for the end of the frame to be destroyed; while nothing does, no object or
    // component is marked for destruction.
    bool HasPendingDestroys() const { return !m_DestroyQueue.empty(); }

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
    // Changes whenever an object or component joins or leaves the tree or siblings are reordered, and
    // never repeats across worlds: what a walk of the tree found holds while it stays the same.
    std::uint64_t HierarchyVersion() const { return m_HierarchyVersion; }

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

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    // A component that receives per-frame calls, with the keys it is sorted by.
    struct LiveEntry
    {
        // The component; null once it is destroyed during a pass.
        Component* component;
        // Its execution order.
        int order;
        // Its creation number, breaking ties in scene order.
        std::uint64_t sequence;
    };

    // The lists of live components the passes walk: one per per-frame hook, and every live component.
    enum Pass : std::size_t
    {
        kFixedUpdatePass,
        kUpdatePass,
        kLateUpdatePass,
        kNotifyPass,
        kPassCount
    };

    // Numbers a new component and wakes it now, or at the end of the open load batch.
    void AttachComponent(GameObject& object, Component& component);
    // Wakes and enables the components of a subtree that just became active.
    void ActivateHierarchy(GameObject& object);
    // Stops routines of and disables the components of a subtree that just became inactive.
    void DeactivateHierarchy(GameObject& object);
    // Runs Awake then OnEnable on each of `components` in execution order.
    void WakeAndEnable(std::vector<Component*> components);
    // Runs OnEnable if the component may be enabled, and queues it for Start or per-frame calls.
    void EnableComponent(Component& component);
    // Runs OnDisable if OnEnable ran.
    void DisableComponent(Component& component);
    // Runs Start on every queued component, including those enabled by another's Start.
    void RunPendingStarts();
    // Drops disabled entries from the live lists and merges the newly enabled ones in order.
    void MergePendingLive();
    // Drops entries of disabled or destroyed components, if any were disabled or destroyed.
    void DropStaleEntries();
    // Calls `call` on every enabled live component of `pass` in execution order.
    template <class Call>
    void ForEachLive(Pass pass, Call&& call);
    // Calls `call` on every installed system in installation order.
    template <class Call>
    void ForEachSystem(Call&& call);
    // Runs as many fixed steps as the accumulated scaled time allows.
    void RunFixedSteps(float scaledDt);
    // Advances the clocks by one frame.
    void AdvanceTime(float unscaledDt);
    // Destroys what Destroy deferred to the end of the frame.
    void FlushDestroyQueue();
    // Destroys one object and its subtree now.
    void DestroyObjectNow(GameObject& object);
    // Destroys several objects and their subtrees now, in one pass over the live lists.
    void DestroyObjectsNow(const std::vector<Ref<GameObject>>& objects);
    // Destroys every root of `scene`, including roots created while doing so.
    void DestroyRoots(Scene& scene);
    // Disables, destroys and removes one component now.
    void DestroyComponentNow(Component& component);
    // Removes every reference the frame lists hold to `component`.
    void ForgetComponent(Component& component);
    // Removes every reference the frame lists hold to components being destroyed.
    void ForgetDestroying();
    // Takes `object` out of its parent's or scene's list and hands over its ownership.
    std::unique_ptr<GameObject> Detach(GameObject& object);
    // Takes every live one of `objects` out of its parent's or scene's list, in one pass over each list.
    std::vector<std::unique_ptr<GameObject>> DetachAll(const std::vector<Ref<GameObject>>& objects);
    // Makes `object` a child of `parent`, or a root of `scene` when there is no parent.
    void Adopt(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene);
    // Brings the awaits-destruction flags of `object` and its subtree in line with its new parent.
    void RefreshAwaitsDestruction(GameObject& object);
    // Moves `object` under a new parent or scene, enabling or disabling it if its activity changes.
    void Reparent(GameObject& object, GameObject* parent, Scene* scene);
    // Gives the tree a new HierarchyVersion.
    void NoteHierarchyChange();
    // Components of `top` and its subtree, optionally skipping inactive children.
    std::vector<Ref<Component>> CollectComponents(GameObject& top, bool activeOnly);

    // Clocks and time scale.
    TimeState m_Time;
    // Pause and focus facts.
    ApplicationState m_Application;
    // Screen size and density.
    ScreenState m_Screen;
    // The world's seeded random generator.
    std::mt19937 m_Random;
    // Running routines.
    RoutineScheduler m_Routines;
    // Pending named timers.
    TimerScheduler m_Timers;
    // Loaded scenes, the keep-alive scene last.
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    // The scene new objects go to.
    Scene* m_ActiveScene = nullptr;
    // The scene that survives scene loads.
    Scene* m_KeepAliveScene = nullptr;
    // Components receiving each pass's calls, sorted by execution order.
    std::array<std::vector<LiveEntry>, kPassCount> m_Passes;
    // A live component was disabled or destroyed since the lists were last cleaned.
    bool m_LiveStale = false;
    // How many passes are running (a hook may start another); lists change only outside them.
    int m_PassDepth = 0;
    // Components enabled since the last merge into m_Live.
    std::vector<LiveEntry> m_PendingLive;
    // Enabled components waiting for Start.
    std::vector<Ref<Component>> m_PendingStart;
    // Objects to destroy at the end of the frame.
    std::vector<Ref<Object>> m_DestroyQueue;
    // Components attached inside an open load batch, woken when it closes.
    std::vector<Component*> m_LoadBatch;
    // How many load batches are open.
    int m_LoadBatchDepth = 0;
    // The world that was current before this one, restored on teardown.
    World* m_Previous = nullptr;
    // Creation number for the next component.
    std::uint64_t m_NextSequence = 1;
    // Installed systems by type, in installation order.
    std::vector<std::pair<std::type_index, std::unique_ptr<WorldSystem>>> m_Systems;
    // See HierarchyVersion; drawn from one count shared by every world.
    std::uint64_t m_HierarchyVersion = 0;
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
