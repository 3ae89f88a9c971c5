/*
 * Runs posted jobs one at a time in posting order, with the lock released around each job so that
 * a job can post more. With threads, Run loops on the worker thread, sleeping on one condition and
 * reporting an empty queue on the other. In the browser build Post only queues, and WaitIdle
 * drains the queue on its caller.
 */
#include "services/adnet/CallbackWorker.h"

#include "engine/log/Log.h"

namespace services
{

#ifdef __EMSCRIPTEN__
CallbackWorker::CallbackWorker()
{
    RK_LOG_INFO("ad network: no callback thread in the browser build; callbacks run from the main loop");
}

CallbackWorker::~CallbackWorker()
{
    std::lock_guard lock(m_Lock);
    m_Stopping = true;
    m_Jobs.clear();
}

void CallbackWorker::WaitIdle()
{
    // A job that waits would run the queue inside itself, out of order.
    if (m_Busy)
        return;
    Run();
}

bool CallbackWorker::IsWorkerThread() const
{
    std::lock_guard lock(m_Lock);
    return m_Busy;
}

void CallbackWorker::Run()
{
    std::unique_lock lock(m_Lock);
    m_Busy = true;
    while (!m_Stopping && !m_Jobs.empty())
    {
        std::function<void()> job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        lock.unlock();
        // Runs unlocked, since Post and IsWorkerThread take the same non-recursive mutex and a job
        // may call either.
        job();
        lock.lock();
    }
    m_Busy = false;
}
#else
CallbackWorker::CallbackWorker() : m_Thread([this] { Run(); }) {}

CallbackWorker::~CallbackWorker()
{
    {
        std::lock_guard lock(m_Lock);
        m_Stopping = true;
        m_Jobs.clear();
    }
    m_Wake.notify_all();
    // The join waits for a job in progress, so the members Run uses outlive the thread.
    m_Thread.join();
}
#endif

void CallbackWorker::Post(std::function<void()> job)
{
    {
        std::lock_guard lock(m_Lock);
        if (m_Stopping)
            return;
        m_Jobs.push_back(std::move(job));
    }
    m_Wake.notify_one();
}

#ifndef __EMSCRIPTEN__
void CallbackWorker::WaitIdle()
{
    std::unique_lock lock(m_Lock);
    // An empty queue is not enough: the last job has left it while still running, which m_Busy
    // shows.
    m_Idle.wait(lock, [this] { return m_Stopping || (m_Jobs.empty() && !m_Busy); });
}

bool CallbackWorker::IsWorkerThread() const
{
    std::lock_guard lock(m_Lock);
    return std::this_thread::get_id() == m_WorkerId;
}

void CallbackWorker::Run()
{
    std::unique_lock lock(m_Lock);
    m_WorkerId = std::this_thread::get_id();
    for (;;)
    {
        m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
        if (m_Stopping)
            break;
        std::function<void()> job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        // Set under the same lock as the pop, so WaitIdle cannot see an empty queue and an idle
        // worker in between.
        m_Busy = true;
        lock.unlock();
        job();
        lock.lock();
        m_Busy = false;
        if (m_Jobs.empty())
            m_Idle.notify_all();
    }
    m_Idle.notify_all();
}
#endif

} // namespace services
