#pragma once
// Multicast event: an immutable handler list swapped atomically, so subscribing during a raise
// affects only later raises and subscription is safe from any thread.

#include "engine/core/AtomicSharedPtr.h"
#include "engine/core/Object.h"

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace rk
{

// Identity of a handler: the object plus the member function, or an explicit owner key.
struct HandlerKey
{
    // The subscribing object or owner key.
    const void* owner = nullptr;
    // Bytes of the member-function pointer; all zero for owner-keyed lambdas.
    std::array<unsigned char, 16> method{};

    // Same owner and same method.
    bool operator==(const HandlerKey&) const = default;
};

template <class Signature>
class Event;

// An event whose handlers take Args; starts with one do-nothing handler.
template <class... Args>
class Event<void(Args...)>
{
public:
    // The callable type of a handler.
    using Function = std::function<void(Args...)>;

    // An event holding one do-nothing handler.
    Event() { Reset(); }

    // Adds `object->method` as a handler; it is skipped once `object` (an engine object) is destroyed.
    template <class T>
    void Subscribe(T* object, void (T::*method)(Args...))
    {
        Add({KeyOf(object, method), [object, method](Args... args) { (object->*method)(args...); },
             LifeOf(object)});
    }

    // Removes the most recent handler added for `object->method`.
    template <class T>
    void Unsubscribe(T* object, void (T::*method)(Args...))
    {
        Remove(KeyOf(object, method));
    }

    // Adds a callable under an explicit owner key, used to remove it again.
    void Subscribe(const void* owner, Function function)
    {
        Add({HandlerKey{owner, {}}, std::move(function), {}});
    }

    // Removes the most recent handler added under `owner`.
    void Unsubscribe(const void* owner) { Remove(HandlerKey{owner, {}}); }

    // Calls every handler of the list as it was when the raise began.
    void Invoke(Args... args) const
    {
        const std::shared_ptr<const List> list = m_List.load();
        for (const Handler& handler : *list)
        {
            if (handler.life && !handler.life->alive)
                continue;
            handler.function(args...);
        }
    }

    // Number of handlers, the initial do-nothing one included.
    std::size_t HandlerCount() const { return m_List.load()->size(); }

    // Back to the single do-nothing handler.
    void Reset()
    {
        m_List.store(std::make_shared<const List>(List{Handler{{}, [](Args...) {}, {}}}));
    }

private:
    struct Handler
    {
        HandlerKey key;
        Function function;
        std::shared_ptr<ObjectHandle> life;
    };
    using List = std::vector<Handler>;

    template <class T>
    static HandlerKey KeyOf(T* object, void (T::*method)(Args...))
    {
        static_assert(sizeof(method) <= sizeof(HandlerKey::method));
        HandlerKey key{object, {}};
        std::memcpy(key.method.data(), &method, sizeof(method));
        return key;
    }

    template <class T>
    static std::shared_ptr<ObjectHandle> LifeOf(T* object)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return object ? object->Handle() : nullptr;
        else
            return nullptr;
    }

    template <class Edit>
    void Swap(Edit edit)
    {
        std::shared_ptr<const List> current = m_List.load();
        for (;;)
        {
            auto next = std::make_shared<List>(*current);
            if (!edit(*next))
                return;
            if (m_List.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
                return;
        }
    }

    void Add(Handler handler)
    {
        Swap(
            [&](List& list)
            {
                list.push_back(handler);
                return true;
            });
    }

    void Remove(const HandlerKey& key)
    {
        if (key.owner == nullptr)
            return; // the built-in do-nothing handler is never removed
        Swap(
            [&](List& list)
            {
                for (auto it = list.rbegin(); it != list.rend(); ++it)
                {
                    if (it->key == key)
                    {
                        list.erase(std::next(it).base());
                        return true;
                    }
                }
                return false;
            });
    }

    AtomicSharedPtr<const List> m_List;
};

} // namespace rk
