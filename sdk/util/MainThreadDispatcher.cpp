#include "sdk/util/MainThreadDispatcher.h"

#include "engine/core/World.h"

#include <memory>
#include <stdexcept>

namespace QuorvelSDKSlim
{

// Work queued for one world must not run in the next one.
const bool MainThreadDispatcher::s_ClearedOnTeardown = (rk::World::AddTeardownHook(
                                                            []
                                                            {
                                                                std::lock_guard lock(s_Lock);
                                                                _executionQueue.clear();
                                                                _instance = nullptr;
                                                            }),
                                                        true);

MainThreadDispatcher& MainThreadDispatcher::Instance()
{
    std::lock_guard lock(s_Lock);
    if (!_instance)
        throw std::runtime_error(
            "MainThreadDispatcher: the dispatcher object could not be found in the scene; "
            "add an object with a MainThreadDispatcher to the scene.");
    return *_instance;
}

bool MainThreadDispatcher::Exists()
{
    std::lock_guard lock(s_Lock);
    return _instance != nullptr;
}

void MainThreadDispatcher::Enqueue(std::function<void()> i_Action)
{
    Push([action = std::move(i_Action)](MainThreadDispatcher& i_Runner) mutable
         { i_Runner.StartCoroutine(RunAction(std::move(action))); });
}

void MainThreadDispatcher::Enqueue(std::function<void()> i_Action, float i_Delay)
{
    Push([action = std::move(i_Action), i_Delay](MainThreadDispatcher& i_Runner) mutable
         { i_Runner.StartCoroutine(RunActionAfter(std::move(action), i_Delay)); });
}

void MainThreadDispatcher::Enqueue(rk::Routine i_Routine)
{
    // The queue holds copyable callables, so the move-only routine waits in a shared holder.
    auto routine = std::make_shared<rk::Routine>(std::move(i_Routine));
    Push([routine](MainThreadDispatcher& i_Runner) { i_Runner.StartCoroutine(std::move(*routine)); });
}

void MainThreadDispatcher::Awake()
{
    TryRegister(this);
    // Every dispatcher listens, so a survivor can take over once the registered one is gone.
    rk::World::Current().sceneLoaded.Subscribe(this, &MainThreadDispatcher::OnSceneLoaded);
    if (!gameObject()->parent())
        rk::World::Current().DontDestroyOnLoad(gameObject());
}

void MainThreadDispatcher::Update()
{
    std::lock_guard lock(s_Lock);
    if (_instance != this)
        return;
    while (!_executionQueue.empty())
    {
        // Steps start their routine on the dispatcher that drains them, whoever queued them.
        Step step = std::move(_executionQueue.front());
        _executionQueue.pop_front();
        step(*this);
    }
}

void MainThreadDispatcher::OnDestroy()
{
    rk::World::Current().sceneLoaded.Unsubscribe(this, &MainThreadDispatcher::OnSceneLoaded);
    std::lock_guard lock(s_Lock);
    if (_instance == this)
        _instance = nullptr;
}

void MainThreadDispatcher::OnSceneLoaded(rk::Scene* /*i_Scene*/)
{
    TryRegister(this);
}

void MainThreadDispatcher::Push(Step i_Step)
{
    std::lock_guard lock(s_Lock);
    _executionQueue.push_back(std::move(i_Step));
}

bool MainThreadDispatcher::TryRegister(MainThreadDispatcher* i_Dispatcher)
{
    std::lock_guard lock(s_Lock);
    // The first registration is kept; a second dispatcher waits as a stand-by.
    if (_instance)
        return false;
    _instance = i_Dispatcher;
    return true;
}

rk::Routine MainThreadDispatcher::RunAction(std::function<void()> i_Action)
{
    i_Action();
    co_return;
}

rk::Routine MainThreadDispatcher::RunActionAfter(std::function<void()> i_Action, float i_Delay)
{
    co_await rk::WaitForSeconds{i_Delay};
    i_Action();
}

} // namespace QuorvelSDKSlim
