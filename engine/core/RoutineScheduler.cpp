/*
 * Drives routines from start to end. Start takes over the coroutine frame, stores an entry and
 * runs to the first wait; Tick then resumes those whose wait is over. Around each run, Resume
 * clears the old wait and afterwards stamps the new one with the current frame and due time. Stop,
 * StopAll and StopAllOf leave entries in place, and Tick erases the finished ones after its loop,
 * so a routine may stop others while being iterated.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace rk
{

Coroutine RoutineScheduler::Start(Component& owner, Routine routine, const TimeState& time)
{
    auto handle = routine.Release();
    auto state = std::make_shared<RoutineState>();
    if (!handle)
    {
        state->done = true;
        return Coroutine(state);
    }
    handle.promise().state = state.get();
    state->handle = handle;
    // Stored before the first run, so a StopAll called by the routine itself already finds it.
    m_Entries.push_back({Ref<Component>(&owner), &owner, state});
    Resume(*state, time);
    return Coroutine(state);
}

void RoutineScheduler::RecordWaitStart(RoutineState& state, const TimeState& time)
{
    state.frameWaited = time.frameCount;
    // The await left a duration in resumeAt: 2 seconds awaited at game time 10 become due at 12.
    if (state.wait == RoutineState::Wait::Seconds)
        state.resumeAt += time.time;
    else if (state.wait == RoutineState::Wait::Realtime)
        state.resumeAt += time.realtimeSinceStartup;
}

void RoutineScheduler::Resume(RoutineState& state, const TimeState& time)
{
    // Cleared before resuming because the coroutine records its next wait while it runs; clearing
    // afterwards would lose it.
    state.wait = RoutineState::Wait::None;
    state.child.reset();
    state.predicate = nullptr;
    state.running = true;
    state.handle.resume();
    state.running = false;
    // A stop requested during the run takes effect here, once the coroutine has suspended and its
    // frame can be destroyed.
    if (state.done || state.stopRequested)
        state.Finish();
    else
        RecordWaitStart(state, time);
}

bool RoutineScheduler::IsReady(RoutineState& state, const TimeState& time)
{
    // Every wait lasts at least until the next frame, as on the platform.
    if (time.frameCount <= state.frameWaited)
        return false;
    switch (state.wait)
    {
    case RoutineState::Wait::None:
    case RoutineState::Wait::Frame:
        return true;
    case RoutineState::Wait::Seconds:
        return time.time >= state.resumeAt;
    case RoutineState::Wait::Realtime:
        return time.realtimeSinceStartup >= state.resumeAt;
    case RoutineState::Wait::Until:
        // Calling an empty std::function throws, so a missing predicate counts as met.
        return !state.predicate || state.predicate();
    case RoutineState::Wait::Child:
        return !state.child || state.child->done;
    }
    return true;
}

void RoutineScheduler::Tick(const TimeState& time)
{
    // Routines started during this tick are appended and wait for the next frame, so index iteration is safe.
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        // Copied because the routine may start others, and a growing vector would invalidate a
        // reference into it.
        std::shared_ptr<RoutineState> state = m_Entries[i].state;
        if (state->done)
            continue;
        if (!m_Entries[i].owner)
        {
            state->Finish();
            continue;
        }
        if (IsReady(*state, time))
            Resume(*state, time);
    }
    std::erase_if(m_Entries, [](const Entry& entry) { return entry.state->done; });
}

void RoutineScheduler::Stop(const Coroutine& routine)
{
    const auto& state = routine.State();
    if (!state || state->done)
        return;
    if (state->running)
        state->stopRequested = true;
    else
        state->Finish();
}

void RoutineScheduler::StopAll(const Component& owner)
{
    for (Entry& entry : m_Entries)
        if (entry.ownerKey == &owner)
            Stop(Coroutine(entry.state));
}

void RoutineScheduler::StopAllOf(const GameObject& object)
{
    for (Entry& entry : m_Entries)
    {
        Component* owner = entry.owner.Get();
        // Entries whose owner has died are stopped too, whichever object they belonged to.
        if (!owner || owner->gameObject() == &object)
            Stop(Coroutine(entry.state));
    }
}

void RoutineScheduler::Clear()
{
    for (Entry& entry : m_Entries)
        Stop(Coroutine(entry.state));
    m_Entries.clear();
}

std::size_t RoutineScheduler::Count() const
{
    // Finished entries stay listed until the next Tick, so the vector's size could count too many.
    return static_cast<std::size_t>(
        std::count_if(m_Entries.begin(), m_Entries.end(), [](const Entry& e) { return !e.state->done; }));
}

} // namespace rk
