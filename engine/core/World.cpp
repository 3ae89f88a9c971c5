/*
 * Owns the scenes with their object trees and takes components through waking, enabling, starting,
 * the frame passes and teardown. RunFrame is the main path: time, fixed steps, updates, timers and
 * routines, late updates, system hooks and, last, the destroy queue. An enabled component waits in
 * m_PendingStart for its Start, then in m_PendingLive until an outermost pass merges it into the
 * sorted lists of m_Passes. Hooks may create, disable or destroy things at nearly any point, so
 * work is held in Refs, queues are moved out before they are walked, and the pass lists are not
 * resized during a pass.
 */
#include "engine/core/World.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <atomic>

namespace rk
{

namespace
{
// Each world saves the previous value and puts it back when destroyed, so nested worlds have to go
// in reverse order of creation.
World* g_Current = nullptr;
// Hands out hierarchy versions, so a new world never reuses a version an old one had.
std::atomic<std::uint64_t> g_HierarchyVersions{0};

std::vector<std::function<void()>>& TeardownHooks()
{
    // Built on first use, so a hook can be added during static initialisation, whatever order the
    // source files are initialised in.
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

bool RunsBefore(int orderA, std::uint64_t seqA, int orderB, std::uint64_t seqB)
{
    // The lower execution order goes first, and attachment order settles ties: order -5 with
    // sequence 9 runs before order 0 with sequence 2.
    return orderA != orderB ? orderA < orderB : seqA < seqB;
}

// Whether a component with `hooks` belongs on the list of pass `pass` (the last list takes everyone).
bool JoinsPass(std::uint8_t hooks, std::size_t pass)
{
    // Indexed by pass number, so the entries have to stay in the order of the pass lists.
    constexpr std::uint8_t kPassHooks[] = {kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kEveryHook};
    return pass + 1 == std::size(kPassHooks) || (hooks & kPassHooks[pass]) != 0;
}

// Holds the pass count up while a pass runs, even when a hook throws.
class PassScope
{
public:
    explicit PassScope(int& depth) : m_Depth(depth) { ++m_Depth; }
    ~PassScope() { --m_Depth; }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    int& m_Depth;
};
} // namespace

World::World(std::uint32_t seed) : m_Random(seed), m_Previous(g_Current)
{
    // m_Previous has already taken the old value in the initialiser list.
    g_Current = this;
    m_Scenes.push_back(std::make_unique<Scene>("Main"));
    m_ActiveScene = m_Scenes.back().get();
    // This scene has to be the last in m_Scenes: CreateScene inserts just before the end, and
    // UnloadScene picks the front one as a loaded scene.
    m_Scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
    m_KeepAliveScene = m_Scenes.back().get();
    m_Application.urlOpener = &Application::OpenWithDesktop;
    NoteHierarchyChange();
}

World::~World()
{
    // Quit is announced first, while the components still exist to hear it. The systems go only
    // after the objects, and the teardown hooks run while Current() still returns this world.
    NotifyApplicationQuit();
    m_Routines.Clear();
    m_Timers.Clear();
    for (auto& scene : m_Scenes)
        DestroyRoots(*scene);
    m_Systems.clear();
    for (const auto& hook : TeardownHooks())
        hook();
    g_Current = m_Previous;
}

World& World::Current()
{
    // Needs an existing world; where there may be none, HasCurrent() has to be asked first.
    return *g_Current;
}

bool World::HasCurrent()
{
    return g_Current != nullptr;
}

void World::AddTeardownHook(std::function<void()> hook)
{
    // The list is shared by all worlds and is not emptied, so a hook runs again at the end of each
    // later world.
    TeardownHooks().push_back(std::move(hook));
}

// ---- objects and hierarchy ----

GameObject* World::CreateGameObject(std::string name, GameObject* parent, Scene* scene)
{
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    // The raw pointer is taken beforehand because Adopt moves ownership into the parent's or the
    // scene's list.
    Adopt(std::move(object), parent, scene ? scene : m_ActiveScene);
    return raw;
}

std::unique_ptr<GameObject> World::Detach(GameObject& object)
{
    // The object must be in the tree: the search below relies on finding it in the list that owns
    // it.
    auto& siblings = object.m_Parent ? object.m_Parent->m_Children : object.m_Scene->m_Roots;
    // From the back: the objects moved or destroyed one at a time are mostly the ones made last.
    auto it =
        std::find_if(siblings.rbegin(), siblings.rend(), [&](const auto& s) { return s.get() == &object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    // A reverse iterator's base() points one past its element, so the next one's base() is the
    // element itself. If the last of three was found, this erases index 2.
    siblings.erase(std::next(it).base());
    object.m_Transform->LeaveParent();
    object.m_Parent = nullptr;
    object.m_Scene = nullptr;
    NoteHierarchyChange();
    return owned;
}

std::vector<std::unique_ptr<GameObject>> World::DetachAll(const std::vector<Ref<GameObject>>& objects)
{
    std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
    std::vector<Transform*> parents;
    for (const Ref<GameObject>& ref : objects)
    {
        GameObject* object = ref.Get();
        if (!object || object->m_Detaching)
            continue;
        // The mark makes a repeated object count once and lets each owning list be compacted in a
        // single walk, instead of one search and erase per object. It is not reset, and neither
        // are the parent links, so the returned objects are fit only for freeing.
        object->m_Detaching = true;
        lists.push_back(object->m_Parent ? &object->m_Parent->m_Children : &object->m_Scene->m_Roots);
        if (object->m_Parent)
            parents.push_back(object->m_Parent->m_Transform);
    }
    // Siblings share one owning list, so duplicates are removed and each list is compacted once.
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    // The transforms keep raw child pointers. They are dropped here, while the children can still
    // be read, or a surviving parent would later walk into freed ones.
    for (Transform* parent : parents)
        std::erase_if(parent->m_Children,
                      [](const Transform* child) { return child->gameObject()->m_Detaching; });
    std::vector<std::unique_ptr<GameObject>> detached;
    for (auto* siblings : lists)
    {
        // Closes the gaps while keeping the order. In [A, B, C] with B marked, A stays, B moves to
        // the result, C moves from slot 2 to slot 1, and the list shrinks to 2.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < siblings->size(); ++i)
        {
            if ((*siblings)[i]->m_Detaching)
                detached.push_back(std::move((*siblings)[i]));
            else if (kept++ != i)
                (*siblings)[kept - 1] = std::move((*siblings)[i]);
        }
        siblings->resize(kept);
    }
    NoteHierarchyChange();
    return detached;
}

void World::Adopt(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene)
{
    GameObject* raw = object.get();
    // Transforms have their own parent links beside the objects', and both have to change
    // together.
    raw->m_Transform->JoinParent(parent ? parent->m_Transform : nullptr);
    if (parent)
    {
        object->m_Parent = parent;
        parent->m_Children.push_back(std::move(object));
    }
    else
    {
        // Only a root records its scene here; with a parent given, the scene argument goes unused.
        object->m_Scene = scene;
        scene->m_Roots.push_back(std::move(object));
    }
    // A new parent chain means new world matrices below.
    raw->transform()->MarkWorldDirty();
    // Needs the new m_Parent: an object moved under one awaiting destruction takes on the mark,
    // and one moved away loses it unless its own destruction was requested.
    RefreshAwaitsDestruction(*raw);
    NoteHierarchyChange();
}

void World::NoteHierarchyChange()
{
    // fetch_add returns the old value, so a counter at 4 yields version 5. Relaxed order is
    // enough, since the number only has to be unique.
    m_HierarchyVersion = g_HierarchyVersions.fetch_add(1, std::memory_order_relaxed) + 1;
}

void World::RefreshAwaitsDestruction(GameObject& object)
{
    const bool awaits =
        object.IsDestroyRequested() || (object.m_Parent && object.m_Parent->m_AwaitsDestruction);
    // Each flag follows from its parent's, so an unchanged one leaves the subtree as it is.
    if (awaits == object.m_AwaitsDestruction)
        return;
    object.m_AwaitsDestruction = awaits;
    for (const auto& child : object.m_Children)
        RefreshAwaitsDestruction(*child);
}

void World::Reparent(GameObject& object, GameObject* parent, Scene* scene)
{
    // The active state can depend on the parents, so it is compared across the move, and hooks run
    // only if it changed.
    const bool wasActive = object.activeInHierarchy();
    Adopt(Detach(object), parent, scene);
    const bool isActive = object.activeInHierarchy();
    if (wasActive && !isActive)
        DeactivateHierarchy(object);
    else if (!wasActive && isActive)
        ActivateHierarchy(object);
}

void World::DontDestroyOnLoad(GameObject* object)
{
    if (!object)
        return;
    // The whole tree moves by its root, because scenes own only roots and a child is owned by its
    // parent.
    GameObject* root = object->transform()->root()->gameObject();
    if (root->m_Scene == m_KeepAliveScene)
        return;
    Adopt(Detach(*root), nullptr, m_KeepAliveScene);
}

std::vector<Ref<Component>> World::CollectComponents(GameObject& top, bool activeOnly)
{
    std::vector<Ref<Component>> found;
    // Depth first, an object's components before those of its children. With activeOnly, a child
    // that is switched off is skipped with everything below it, but the top object is taken
    // whatever its own flag says.
    auto collect = [&](auto& self, GameObject& object) -> void
    {
        for (const auto& component : object.m_Components)
            found.emplace_back(component.get());
        for (const auto& child : object.m_Children)
            if (!activeOnly || child->m_ActiveSelf)
                self(self, *child);
    };
    collect(collect, top);
    return found;
}

// ---- lifecycle ----

void World::AttachComponent(GameObject& object, Component& component)
{
    // Later serves as the tie-break between components of equal execution order.
    component.m_Sequence = m_NextSequence++;
    NoteHierarchyChange();
    if (m_LoadBatchDepth > 0)
    {
        // Nothing wakes while a batch is open, so loaded objects can be completed first;
        // EndLoadBatch then wakes them together, sorted across all of them.
        m_LoadBatch.push_back(&component);
        return;
    }
    // On an inactive object the component stays asleep until ActivateHierarchy reaches it.
    if (object.activeInHierarchy())
        WakeAndEnable({&component});
}

void World::BeginLoadBatch()
{
    ++m_LoadBatchDepth;
}

void World::EndLoadBatch()
{
    // Batches nest and only the outermost end wakes the components; an end without a begin does
    // nothing.
    if (m_LoadBatchDepth == 0 || --m_LoadBatchDepth > 0)
        return;
    std::vector<Component*> batch = std::move(m_LoadBatch);
    m_LoadBatch.clear();
    WakeAndEnable(std::move(batch));
}

void World::WakeAndEnable(std::vector<Component*> components)
{
    std::stable_sort(
        components.begin(), components.end(),
        [](const Component* a, const Component* b)
        { return RunsBefore(a->m_ExecutionOrder, a->m_Sequence, b->m_ExecutionOrder, b->m_Sequence); });
    // Refs for the whole list are taken before the first hook runs, because an Awake may destroy
    // components further down the list.
    std::vector<Ref<Component>> refs(components.begin(), components.end());
    for (const Ref<Component>& ref : refs)
    {
        Component* component = ref.Get();
        if (!component || component->m_Destroying || !component->m_GameObject->activeInHierarchy())
            continue;
        if (!component->m_Awake)
        {
            // Set before the call, so an Awake that leads back here for the same component does
            // not run it twice.
            component->m_Awake = true;
            component->Awake();
        }
        // Awake may have destroyed its own component, so the Ref is asked again.
        if (Component* still = ref.Get())
            EnableComponent(*still);
    }
}

void World::EnableComponent(Component& component)
{
    // Callers need not check the state first: the call does nothing unless the component is awake,
    // switched on, active in the tree and not yet enabled.
    if (!component.m_Awake || component.m_EnabledCalled || !component.m_Enabled || component.m_Destroying ||
        !component.m_GameObject->activeInHierarchy())
        return;
    component.m_EnabledCalled = true;
    Ref<Component> ref(&component);
    component.OnEnable();
    // OnEnable may have destroyed or disabled the component, and then it must not be queued.
    if (!ref || !component.m_EnabledCalled)
        return;
    // The first enabling leads through Start, later ones straight to the live lists. A component
    // disabled and enabled again before the next merge still has m_InLive set: its old entries
    // count again, and a second set would run its hooks twice.
    if (!component.m_Started)
        m_PendingStart.emplace_back(&component);
    else if (!component.m_InLive)
    {
        component.m_InLive = true;
        m_PendingLive.push_back({&component, component.m_ExecutionOrder, component.m_Sequence});
    }
}

void World::DisableComponent(Component& component)
{
    // Pairs each OnDisable with an earlier OnEnable; a second call in a row does nothing.
    if (!component.m_EnabledCalled)
        return;
    // Left in the live lists; the next merge drops it, and passes skip it meanwhile.
    component.m_EnabledCalled = false;
    m_LiveStale = true;
    component.OnDisable();
}

void World::ActivateHierarchy(GameObject& object)
{
    std::vector<Component*> components;
    for (const Ref<Component>& ref : CollectComponents(object, true))
        if (Component* component = ref.Get(); component && component != component->m_GameObject->m_Transform)
            components.push_back(component);
    WakeAndEnable(std::move(components));
}

void World::DeactivateHierarchy(GameObject& object)
{
    for (const Ref<Component>& ref : CollectComponents(object, true))
    {
        Component* component = ref.Get();
        if (!component)
            continue;
        // Routines end when the object becomes inactive, whereas its timers are left pending and
        // still fire.
        m_Routines.StopAll(*component);
        DisableComponent(*component);
    }
}

void World::RunPendingStarts()
{
    // A Start may enable further components, so this repeats until none is waiting and the next
    // pass finds them all started.
    while (!m_PendingStart.empty())
    {
        std::vector<Ref<Component>> batch = std::move(m_PendingStart);
        m_PendingStart.clear();
        // Dead Refs have to go first, because the comparison below dereferences each one.
        std::erase_if(batch, [](const Ref<Component>& ref) { return !ref; });
        std::stable_sort(
            batch.begin(), batch.end(),
            [](const Ref<Component>& a, const Ref<Component>& b)
            { return RunsBefore(a->m_ExecutionOrder, a->m_Sequence, b->m_ExecutionOrder, b->m_Sequence); });
        for (const Ref<Component>& ref : batch)
        {
            Component* component = ref.Get();
            // A component disabled before its Start is dropped here and queued again when next
            // enabled. One queued twice, by enabling, disabling and enabling again, is stopped at
            // its second entry by m_Started.
            if (!component || component->m_Started || !component->m_EnabledCalled)
                continue;
            component->m_Started = true;
            component->Start();
            component = ref.Get();
            if (component && component->m_EnabledCalled && !component->m_InLive)
            {
                component->m_InLive = true;
                m_PendingLive.push_back({component, component->m_ExecutionOrder, component->m_Sequence});
            }
        }
    }
}

void World::DropStaleEntries()
{
    if (!m_LiveStale)
        return;
    m_LiveStale = false;
    auto stale = [](const LiveEntry& entry) { return !entry.component || !entry.component->m_EnabledCalled; };
    for (std::size_t pass = 0; pass + 1 < kPassCount; ++pass)
        std::erase_if(m_Passes[pass], stale);
    // Every live component is on the last list: leaving it is leaving the live set.
    std::erase_if(m_Passes[kNotifyPass],
                  [&](const LiveEntry& entry)
                  {
                      if (!stale(entry))
                          return false;
                      // Clearing this lets EnableComponent queue the component again. It waits for
                      // the last list, when the others have already dropped their entries.
                      if (entry.component)
                          entry.component->m_InLive = false;
                      return true;
                  });
}

void World::MergePendingLive()
{
    DropStaleEntries();
    if (m_PendingLive.empty())
        return;
    auto byOrder = [](const LiveEntry& a, const LiveEntry& b)
    { return RunsBefore(a.order, a.sequence, b.order, b.sequence); };
    // Sorted once; the filtered part appended to each list below is then in order too, as the
    // merge requires.
    std::sort(m_PendingLive.begin(), m_PendingLive.end(), byOrder);
    for (std::size_t pass = 0; pass < kPassCount; ++pass)
    {
        std::vector<LiveEntry>& list = m_Passes[pass];
        // Kept as an offset because push_back may reallocate the list. With orders [0, 10] and a
        // pending 5, the list becomes [0, 10, 5], middle is 2, and the merge gives [0, 5, 10].
        const auto middle = static_cast<std::ptrdiff_t>(list.size());
        for (const LiveEntry& entry : m_PendingLive)
            if (JoinsPass(entry.component->m_Hooks, pass))
                list.push_back(entry);
        std::inplace_merge(list.begin(), list.begin() + middle, list.end(), byOrder);
    }
    m_PendingLive.clear();
}

template <class Call>
void World::ForEachLive(Pass pass, Call&& call)
{
    // A pass started by a hook leaves the lists alone: the outer pass is still walking them.
    if (m_PassDepth == 0)
        MergePendingLive();
    PassScope scope(m_PassDepth);
    // Entries enabled during the pass wait in the pending list, so the vector does not move under us.
    const std::vector<LiveEntry>& list = m_Passes[pass];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Until something is disabled or destroyed, every entry is known to be live and enabled.
        Component* component = list[i].component;
        if (!m_LiveStale || (component && component->m_EnabledCalled))
            call(*component);
    }
}

// ---- frame ----

template <class Call>
void World::ForEachSystem(Call&& call)
{
    // By index: a hook may install another system, which grows the list under us.
    for (std::size_t i = 0; i < m_Systems.size(); ++i)
        call(*m_Systems[i].second);
}

void World::AdvanceTime(float unscaledDt)
{
    m_Time.frameCount += 1;
    m_Time.unscaledDeltaTime = unscaledDt;
    // The limit applies after scaling: a frame of 0.5 at scale 1 with a maximum of 0.1 advances
    // game time by 0.1, while unscaledTime still gains 0.5.
    m_Time.deltaTime = std::min(unscaledDt * m_Time.timeScale, m_Time.maximumDeltaTime);
    m_Time.time += m_Time.deltaTime;
    m_Time.unscaledTime += unscaledDt;
    if (m_Time.realClock)
        m_Time.realtimeSinceStartup = m_Time.realClock() - m_Time.realClockStart;
    else
        m_Time.realtimeSinceStartup += unscaledDt;
}

void World::RunFixedSteps(float scaledDt)
{
    // What is left over carries into the next frame. With a step of 0.02, a frame of 0.05 runs two
    // steps and leaves 0.01. At time scale 0 nothing is added, so no step falls due.
    m_Time.fixedAccumulator += scaledDt;
    const float frameDelta = m_Time.deltaTime;
    const double step = m_Time.fixedDeltaTime;
    // A small tolerance keeps float frame times such as 0.02 from skipping a step by rounding.
    while (m_Time.fixedAccumulator + 1e-7 >= step)
    {
        m_Time.inFixedStep = true;
        // Hooks in a fixed step see the step length as deltaTime; the frame's own value is put
        // back after the loop.
        m_Time.deltaTime = m_Time.fixedDeltaTime;
        // Repeated for each step, so a component enabled during one step has started before the
        // next.
        RunPendingStarts();
        ForEachLive(kFixedUpdatePass, [](Component& component) { component.FixedUpdate(); });
        ForEachSystem([&](WorldSystem& system) { system.OnFixedStep(m_Time.fixedDeltaTime); });
        m_Time.fixedTime += step;
        m_Time.fixedAccumulator -= step;
        m_Time.inFixedStep = false;
    }
    m_Time.deltaTime = frameDelta;
}

void World::RunFrame(float unscaledDt)
{
    AdvanceTime(unscaledDt);
    ForEachSystem([&](WorldSystem& system) { system.OnFrameStart(unscaledDt); });
    RunPendingStarts();
    RunFixedSteps(m_Time.deltaTime);
    // Starts are run again before each pass, so components made in the phase before get Start
    // ahead of their first Update or LateUpdate.
    RunPendingStarts();
    ForEachLive(kUpdatePass, [](Component& component) { component.Update(); });
    // Uses scaled time, so a time scale of 0 holds timers back as well.
    m_Timers.Tick(m_Time.time);
    m_Routines.Tick(m_Time);
    ForEachSystem([&](WorldSystem& system) { system.OnAfterUpdate(unscaledDt); });
    RunPendingStarts();
    ForEachLive(kLateUpdatePass, [](Component& component) { component.LateUpdate(); });
    ForEachSystem([&](WorldSystem& system) { system.OnAfterLateUpdate(unscaledDt); });
    ForEachSystem([&](WorldSystem& system) { system.OnUI(unscaledDt); });
    ForEachSystem([&](WorldSystem& system) { system.OnRender(); });
    // Queued destruction waits until here, so the objects stay valid through this frame's passes,
    // UI and rendering.
    FlushDestroyQueue();
}

void World::NotifyApplicationPause(bool paused)
{
    // The last list holds live components whatever hooks they have; one still waiting for its
    // Start is not on it and is not told.
    ForEachLive(kNotifyPass, [paused](Component& component) { component.OnApplicationPause(paused); });
}

void World::NotifyApplicationQuit()
{
    ForEachLive(kNotifyPass, [](Component& component) { component.OnApplicationQuit(); });
}

// ---- destruction ----

void World::Destroy(Object* object)
{
    if (!object || object->m_DestroyRequested)
        return;
    object->m_DestroyRequested = true;
    // Only the given object counts as requested, but all below it are marked at once as awaiting
    // destruction, though the teardown itself comes later.
    if (auto* gameObject = dynamic_cast<GameObject*>(object))
        gameObject->VisitHierarchy([](GameObject& o) { o.m_AwaitsDestruction = true; });
    m_DestroyQueue.emplace_back(object);
}

void World::FlushDestroyQueue()
{
    // Teardown hooks may queue more objects; those land in the emptied queue and are handled in a
    // further round of this same flush.
    while (!m_DestroyQueue.empty())
    {
        std::vector<Ref<Object>> queue = std::move(m_DestroyQueue);
        m_DestroyQueue.clear();
        // Runs of queued objects go together, in one pass over the live lists; components in queue order.
        std::vector<Ref<GameObject>> objects;
        for (const Ref<Object>& ref : queue)
        {
            Object* object = ref.Get();
            if (!object)
                continue;
            if (auto* gameObject = dynamic_cast<GameObject*>(object))
            {
                objects.emplace_back(gameObject);
                continue;
            }
            // A component ends the run of objects before it, which keeps the queue order: for
            // objects A, B, component c, object D, the steps are A with B, then c, then D.
            DestroyObjectsNow(objects);
            objects.clear();
            DestroyImmediate(object);
        }
        DestroyObjectsNow(objects);
    }
}

void World::DestroyImmediate(Object* object)
{
    // A hook that destroys its own object or component again stops here, since the flag is set
    // before the hooks run.
    if (!object || object->m_Destroying)
        return;
    // Transform is tested before Component because it is one too, and would otherwise be torn down
    // like any other.
    if (auto* gameObject = dynamic_cast<GameObject*>(object))
        DestroyObjectNow(*gameObject);
    else if (auto* transform = dynamic_cast<Transform*>(object))
        RK_LOG_WARN("a Transform cannot be destroyed on its own ({})", transform->name());
    else if (auto* component = dynamic_cast<Component*>(object))
        DestroyComponentNow(*component);
}

void World::ForgetComponent(Component& component)
{
    // Entries are set to null rather than erased, since an outer pass may be walking these lists.
    // The stale mark makes that pass check each entry and the next merge remove the empty ones.
    m_LiveStale = true;
    for (std::size_t pass = 0; pass < kPassCount; ++pass)
        if (component.m_InLive && JoinsPass(component.m_Hooks, pass))
            for (LiveEntry& entry : m_Passes[pass])
                if (entry.component == &component)
                    entry.component = nullptr;
    std::erase_if(m_PendingLive, [&](const LiveEntry& entry) { return entry.component == &component; });
    std::erase(m_LoadBatch, &component);
}

void World::DestroyComponentNow(Component& component)
{
    Ref<Component> ref(&component);
    component.m_Destroying = true;
    if (component.m_EnabledCalled)
    {
        component.m_EnabledCalled = false;
        m_LiveStale = true;
        component.OnDisable();
    }
    if (component.m_Awake)
        component.OnDestroy();
    // OnDestroy may have destroyed the whole object and this component with it; after that nothing
    // of it may be touched.
    if (!ref)
        return;
    // Everything that refers to the component is cleared while it still exists; the erase from its
    // owner's list comes last.
    m_Routines.StopAll(component);
    m_Timers.Cancel(component, nullptr);
    ForgetComponent(component);
    auto& owned = component.m_GameObject->m_Components;
    std::erase_if(owned, [&](const auto& c) { return c.get() == &component; });
    NoteHierarchyChange();
}

void World::DestroyObjectNow(GameObject& object)
{
    DestroyObjectsNow({Ref<GameObject>(&object)});
}

void World::DestroyObjectsNow(const std::vector<Ref<GameObject>>& objects)
{
    if (objects.empty())
        return;
    // One pass over the live lists for the whole batch: unloading a scene destroys thousands of roots.
    std::vector<Ref<Component>> components;
    for (const Ref<GameObject>& ref : objects)
    {
        if (!ref)
            continue;
        // An object below another one of the batch is collected once, with the first of them.
        ref->VisitHierarchy(
            [&](GameObject& o)
            {
                if (o.m_Destroying)
                    return;
                // Set at the first visit, so a child that is also listed by itself in the batch
                // does not add its components twice.
                o.m_Destroying = true;
                for (const auto& component : o.m_Components)
                    components.emplace_back(component.get());
            });
    }
    // All are flagged before the first hook runs, so no hook can enable or separately destroy
    // another component of the batch. All OnDisable calls then come before the first OnDestroy,
    // and nothing is freed until the end.
    for (const Ref<Component>& c : components)
        if (Component* component = c.Get())
            component->m_Destroying = true;
    for (const Ref<Component>& c : components)
    {
        Component* component = c.Get();
        if (component && component->m_EnabledCalled)
        {
            component->m_EnabledCalled = false;
            m_LiveStale = true;
            component->OnDisable();
        }
    }
    for (const Ref<Component>& c : components)
        if (Component* component = c.Get();
            component && component->m_Awake && component != component->m_GameObject->m_Transform)
            component->OnDestroy();
    for (const Ref<Component>& c : components)
    {
        if (Component* component = c.Get())
        {
            m_Routines.StopAll(*component);
            m_Timers.Cancel(*component, nullptr);
        }
    }
    // Has to come before the objects are freed, because it reads the flag through the listed
    // component pointers.
    ForgetDestroying();
    DetachAll(objects).clear();
}

void World::ForgetDestroying()
{
    // Every component being torn down carries the flag, and none is freed yet, so reading it is safe.
    auto destroying = [](const Component* component) { return component && component->m_Destroying; };
    m_LiveStale = true;
    for (std::vector<LiveEntry>& list : m_Passes)
        for (LiveEntry& entry : list)
            if (destroying(entry.component))
                entry.component = nullptr;
    std::erase_if(m_PendingLive, [&](const LiveEntry& entry) { return destroying(entry.component); });
    std::erase_if(m_LoadBatch, destroying);
}

// ---- scenes ----

void World::DestroyRoots(Scene& scene)
{
    // Hooks may create new roots while the old ones go; repeat until the scene is empty.
    while (!scene.m_Roots.empty())
    {
        // A copy is needed because the teardown removes the objects from m_Roots.
        std::vector<Ref<GameObject>> roots;
        for (const auto& root : scene.m_Roots)
            roots.emplace_back(root.get());
        DestroyObjectsNow(roots);
    }
}

Scene& World::CreateScene(std::string name, std::string path)
{
    // Keep the keep-alive scene last, so searches visit loaded scenes first.
    auto it = m_Scenes.insert(m_Scenes.end() - 1, std::make_unique<Scene>(std::move(name), std::move(path)));
    // The vector holds pointers to scenes, so this reference stays valid when m_Scenes grows.
    return **it;
}

void World::UnloadScene(Scene& scene)
{
    if (&scene == m_KeepAliveScene)
        return;
    // The roots go while their scene still exists, since they point to it and are detached through
    // it.
    DestroyRoots(scene);
    std::erase_if(m_Scenes, [&](const auto& s) { return s.get() == &scene; });
    // More than one scene left means the front one is a loaded scene, as the keep-alive scene is
    // last. If only that one remains, a new empty "Main" becomes active, so there is an active
    // scene at all times.
    if (m_ActiveScene == &scene)
        m_ActiveScene = m_Scenes.size() > 1 ? m_Scenes.front().get() : &CreateScene("Main");
}

GameObject* World::Find(const std::string& name)
{
    GameObject* found = nullptr;
    // The !found test keeps the first match in visiting order. Objects requested for destruction
    // are passed over, though they stay in the tree until the queue is flushed.
    VisitAll(
        [&](GameObject& object)
        {
            if (!found && object.name == name && !object.IsDestroyRequested())
                found = &object;
        },
        false);
    return found;
}

} // namespace rk
