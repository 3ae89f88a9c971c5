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
    struct Entry
    {
        Ref<Component> owner;
        const Component* ownerKey;
        std::shared_ptr<RoutineState> state;
    };

    static bool IsReady(RoutineState& state, const TimeState& time);
    static void Resume(RoutineState& state, const TimeState& time);
    static void RecordWaitStart(RoutineState& state, const TimeState& time);

    std::vector<Entry> m_Entries;
};

} // namespace rk
