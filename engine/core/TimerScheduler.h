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
    // A pending delayed call.
    struct Timer
    {
        // The component it belongs to; dropped when that is destroyed.
        Ref<Component> owner;
        // The owner's address, to cancel by owner even after it died.
        const Component* ownerKey;
        // Name the owner cancels it by.
        std::string name;
        // Game time it fires at.
        double dueTime;
        // Order of adding, so timers due together fire in that order.
        std::uint64_t sequence;
        // The call itself.
        std::function<void()> action;
    };
    // Pending timers.
    std::vector<Timer> m_Timers;
    // Next adding order number.
    std::uint64_t m_NextSequence = 0;
};

} // namespace rk
