#pragma once
// A listener list for UI callbacks (button clicks, slider changes).

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace rk
{

// Listeners called in the order they were added; Invoke runs over a copy, so a listener may add or
// remove listeners (the change applies from the next Invoke).
template <class... Args>
class UiEvent
{
public:
    // Adds a listener (empty functions are ignored).
    void AddListener(std::function<void(Args...)> listener)
    {
        if (listener)
            m_Listeners.push_back(std::move(listener));
    }
    // Removes every listener.
    void RemoveAllListeners() { m_Listeners.clear(); }
    // Calls every listener with `args`.
    void Invoke(Args... args) const
    {
        const std::vector<std::function<void(Args...)>> listeners = m_Listeners;
        for (const auto& listener : listeners)
            listener(args...);
    }
    // Number of listeners.
    std::size_t ListenerCount() const { return m_Listeners.size(); }

private:
    // Listeners in the order added.
    std::vector<std::function<void(Args...)>> m_Listeners;
};

} // namespace rk
