#pragma once
// Moves work from any thread onto the main thread: a locked queue drained once per frame.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <deque>
#include <functional>
#include <mutex>

namespace rk
{
class Scene;
}

namespace QuorvelSDKSlim
{

// The registered dispatcher runs queued actions during its per-frame update.
class MainThreadDispatcher : public rk::Component
{
public:
    // The registered dispatcher; throws std::runtime_error when none is registered.
    static MainThreadDispatcher& Instance();
    // Whether a dispatcher is registered.
    static bool Exists();

    // Queues the action to run on the main thread at the next drain (callable from any thread).
    void Enqueue(std::function<void()> i_Action);
    // Queues the action to run after `i_Delay` seconds of game time on the main thread.
    void Enqueue(std::function<void()> i_Action, float i_Delay);
    // Queues the start of the routine on this dispatcher.
    void Enqueue(rk::Routine i_Routine);

    // Registers this dispatcher when none is registered and keeps a root object across scene loads.
    void Awake() override;
    // Runs every queued action, including those queued while the drain runs.
    void Update() override;
    // Drops the registration when it is this dispatcher's.
    void OnDestroy() override;

private:
    // A queued piece of work, run by the draining dispatcher.
    using Step = std::function<void(MainThreadDispatcher&)>;

    // Takes over the registration when none is left.
    void OnSceneLoaded(rk::Scene* i_Scene);
    // Appends a step under the lock.
    static void Push(Step i_Step);
    // Registers the dispatcher unless one is registered; returns whether it did.
    static bool TryRegister(MainThreadDispatcher* i_Dispatcher);
    // A routine that runs the action and ends.
    static rk::Routine RunAction(std::function<void()> i_Action);
    // A routine that waits the delay, then runs the action.
    static rk::Routine RunActionAfter(std::function<void()> i_Action, float i_Delay);

    // Re-entrant, so an action run by the drain may enqueue more work.
    static inline std::recursive_mutex s_Lock;
    // The work waiting for the next drain.
    static inline std::deque<Step> _executionQueue;
    // Guarded by s_Lock, because other threads ask for the instance.
    static inline MainThreadDispatcher* _instance = nullptr;
    // Registration of the teardown reset.
    static const bool s_ClearedOnTeardown;
};

} // namespace QuorvelSDKSlim
