/*
 * Holds pending one-shot calls in an unsorted list and, on each Tick, runs the due ones by due
 * time, then by order of adding. A call belongs to a component and does not run once that
 * component is gone.
 */
#include "engine/core/TimerScheduler.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace rk
{

void TimerScheduler::Add(Component& owner, std::string name, double dueTime, std::function<void()> action)
{
    m_Timers.push_back(
        {Ref<Component>(&owner), &owner, std::move(name), dueTime, m_NextSequence++, std::move(action)});
}

void TimerScheduler::Cancel(const Component& owner, const std::string* name)
{
    std::erase_if(m_Timers, [&](const Timer& timer)
                  { return timer.ownerKey == &owner && (!name || timer.name == *name); });
}

bool TimerScheduler::IsPending(const Component& owner, const std::string& name) const
{
    return std::any_of(m_Timers.begin(), m_Timers.end(),
                       [&](const Timer& timer)
                       { return timer.ownerKey == &owner && timer.name == name && timer.owner; });
}

void TimerScheduler::Tick(double now)
{
    std::erase_if(m_Timers, [](const Timer& timer) { return !timer.owner; });
    // Fire one due timer at a time: an action may add or cancel timers.
    for (;;)
    {
        auto due = m_Timers.end();
        for (auto it = m_Timers.begin(); it != m_Timers.end(); ++it)
        {
            if (it->dueTime > now || !it->owner)
                continue;
            if (due == m_Timers.end() ||
                std::tie(it->dueTime, it->sequence) < std::tie(due->dueTime, due->sequence))
                due = it;
        }
        if (due == m_Timers.end())
            return;
        // The call is moved out and its entry erased before it runs, as it may change m_Timers
        // itself. While it runs, IsPending no longer counts it, and a timer it adds that is
        // already due fires in this same Tick.
        std::function<void()> action = std::move(due->action);
        m_Timers.erase(due);
        if (action)
            action();
    }
}

} // namespace rk
