/*
 * The coroutine's side of waiting: a co_await records the kind of wait and its data in the
 * RoutineState, then suspends until the scheduler resumes it. The frame has one owner at a time,
 * first the Routine and, after Release, whoever took the handle. The promise's state must be set
 * before the first resume, since the await_transform overloads use it unchecked.
 */
#include "engine/core/Routine.h"

#include "engine/log/Log.h"

#include <exception>

namespace rk
{

void RoutineState::Finish()
{
    done = true;
    child.reset();
    predicate = nullptr;
    // A frame cannot be destroyed while it executes, so a running routine keeps its handle for a
    // later Finish.
    if (handle && !running)
    {
        handle.destroy();
        handle = {};
    }
}

std::suspend_always Routine::promise_type::final_suspend() noexcept
{
    if (state)
        state->done = true;
    return {};
}

void Routine::promise_type::unhandled_exception()
{
    try
    {
        // Rethrown only to recover the exception's type and message.
        std::rethrow_exception(std::current_exception());
    }
    catch (const std::exception& error)
    {
        RK_LOG_ERROR("routine failed: {}", error.what());
    }
    catch (...)
    {
        RK_LOG_ERROR("routine failed with an unknown error");
    }
    if (state)
        state->done = true;
}

std::suspend_always Routine::promise_type::await_transform(NextFrame)
{
    state->wait = RoutineState::Wait::Frame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds wait)
{
    state->wait = RoutineState::Wait::Seconds;
    state->resumeAt = wait.seconds; // made absolute by the scheduler when the routine suspends
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime wait)
{
    state->wait = RoutineState::Wait::Realtime;
    state->resumeAt = wait.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil wait)
{
    state->wait = RoutineState::Wait::Until;
    state->predicate = std::move(wait.predicate);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(const Coroutine& child)
{
    state->wait = RoutineState::Wait::Child;
    // Sharing the state keeps its done flag readable after the scheduler drops the child's entry.
    state->child = child.State();
    return {};
}

Routine::~Routine()
{
    if (m_Handle)
        m_Handle.destroy();
}

std::coroutine_handle<Routine::promise_type> Routine::Release()
{
    auto handle = m_Handle;
    m_Handle = {};
    return handle;
}

} // namespace rk
