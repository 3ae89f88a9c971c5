#pragma once
// Runs the routines of every component once per frame and ends them with their owner.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <memory>
#include <vector>

namespace rk
{

class Component;
class GameObject;
struct TimeState;

// The world's list of running routines.
class RoutineScheduler
{
public:
    // Starts `routine` for `owner`, running it at once up to its first wait.
    Coroutine Start(Component& owner, Routine routine, const TimeState& time);
    // Resumes every routine whose wait is over.
    void Tick(const TimeState& time);
    // Stops one routine.
    void Stop(const Coroutine& routine);
    // Stops every routine of `owner`.
    void StopAll(const Component& owner);
    // Stops every routine owned by a component of `object`.
    void StopAllOf(const GameObject& object);
    // Stops everything (world teardown).
    void Clear();
    // Number of routines not yet finished.
    std::size_t Count() const;

private:
    // A running routine.
    struct Entry
    {
        // The component that started it; the routine stops when it goes.
        Ref<Component> owner;
        // The owner's address, to stop by owner even after it died.
        const Component* ownerKey;
        // The routine's wait and frame.
        std::shared_ptr<RoutineState> state;
    };

    // Whether the routine's wait is over (never in the frame the wait began).
    static bool IsReady(RoutineState& state, const TimeState& time);
    // Runs the routine to its next wait; finishes it when it ended or was stopped.
    static void Resume(RoutineState& state, const TimeState& time);
    // Turns a relative wait into a due time and remembers the frame it began.
    static void RecordWaitStart(RoutineState& state, const TimeState& time);

    // Routines in start order.
    std::vector<Entry> m_Entries;
};

} // namespace rk
