#pragma once
// One background thread that runs posted jobs in order, as an advert SDK delivers its callbacks.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace services
{

// Runs jobs first in, first out on its own thread; stops (dropping what is left) when destroyed. The browser
// build has no threads: there the jobs wait until WaitIdle runs them on the calling (main) thread.
class CallbackWorker
{
public:
    // Starts the thread.
    CallbackWorker();
    // Stops the thread after the job it is running; jobs still queued are dropped.
    ~CallbackWorker();
    CallbackWorker(const CallbackWorker&) = delete;
    CallbackWorker& operator=(const CallbackWorker&) = delete;

    // Queues a job (callable from any thread, the worker's own included).
    void Post(std::function<void()> job);
    // Blocks until every job posted so far, and every job they post, has run. Not from the worker.
    void WaitIdle();
    // Whether the calling thread is the worker (in the browser build: whether a job is running).
    bool IsWorkerThread() const;

private:
    void Run();

    mutable std::mutex m_Lock;
    // Signals new jobs and the stop request to the worker.
    std::condition_variable m_Wake;
    // Signals WaitIdle that the queue ran dry.
    std::condition_variable m_Idle;
    std::deque<std::function<void()>> m_Jobs;
    // Whether the worker is inside a job.
    bool m_Busy = false;
    bool m_Stopping = false;
    // Set by the worker itself, so no thread reads the id before it exists.
    std::thread::id m_WorkerId;
#ifndef __EMSCRIPTEN__
    // Last member: starts once everything it reads is built.
    std::thread m_Thread;
#endif
};

} // namespace services
