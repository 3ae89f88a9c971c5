#pragma once
// Named one-shot timers (Invoke / CancelInvoke by method name), in game time.

#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace rk
{

class Component;

// The world's pending named timers.
class TimerScheduler
{
public:
    // Schedules `action` for `owner` at game time `dueTime` under `name`.
    void Add(Component& owner, std::string name, double dueTime, std::function<void()> action);
    // Cancels the owner's timers named `name` (all of them when `name` is null).
    void Cancel(const Component& owner, const std::string* name);
    // Whether the owner has a timer named `name` pending.
    bool IsPending(const Component& owner, const std::string& name) const;
    // Fires every timer due at game time `now`, earliest first; timers of destroyed owners are dropped.
    void Tick(double now);
    // Drops everything (world teardown).
    void Clear() { m_Timers.clear(); }

private:
    struct Timer
    {
        Ref<Component> owner;
        const Component* ownerKey;
        std::string name;
        double dueTime;
        std::uint64_t sequence;
        std::function<void()> action;
    };
    std::vector<Timer> m_Timers;
    std::uint64_t m_NextSequence = 0;
};

} // namespace rk
