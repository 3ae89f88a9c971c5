#pragma once
// The callback list of one advert outcome: an immutable list swapped in atomically, shared by reference
// between event records, empty at creation.

#include "engine/core/AtomicSharedPtr.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace QuorvelSDKSlim
{

// Callbacks taking Args; adding and removing build a new list, raising reads the list once.
template <class... Args>
class AdCallbackList
{
public:
    // The callable type of an entry.
    using Callback = std::function<void(Args...)>;

    // An empty list.
    AdCallbackList() { m_List.store(EmptyList()); }
    // A list sharing `other`'s entries.
    AdCallbackList(const AdCallbackList& other) { m_List.store(other.m_List.load()); }
    // Shares `other`'s entries (a snapshot of the reference, not a copy of the entries).
    AdCallbackList& operator=(const AdCallbackList& other)
    {
        m_List.store(other.m_List.load());
        return *this;
    }

    // Adds an anonymous callback, which lives until the list is replaced; a null one adds nothing.
    void Subscribe(Callback i_Callback) { Subscribe(nullptr, std::move(i_Callback)); }
    // Adds a callback under an owner key, used to remove it again; a null one adds nothing.
    void Subscribe(const void* i_Owner, Callback i_Callback)
    {
        if (i_Callback)
            Add(Entry{rk::HandlerKey{i_Owner, {}}, std::move(i_Callback), nullptr});
    }
    // Adds `object->method`; it is skipped once `object` (an engine object) is destroyed.
    template <class T>
    void Subscribe(T* i_Object, void (T::*i_Method)(Args...))
    {
        Add(Entry{KeyOf(i_Object, i_Method),
                  [i_Object, i_Method](Args... args) { (i_Object->*i_Method)(args...); }, LifeOf(i_Object)});
    }
    // Removes the most recent callback added under `i_Owner`.
    void Unsubscribe(const void* i_Owner) { Remove(rk::HandlerKey{i_Owner, {}}); }
    // Removes the most recent entry added for `object->method`.
    template <class T>
    void Unsubscribe(T* i_Object, void (T::*i_Method)(Args...))
    {
        Remove(KeyOf(i_Object, i_Method));
    }

    // Adds `other`'s entries after this list's own.
    void Append(const AdCallbackList& other)
    {
        const std::shared_ptr<const List> added = other.m_List.load();
        if (added->empty())
            return;
        Swap(
            [&](List& list)
            {
                list.insert(list.end(), added->begin(), added->end());
                return true;
            });
    }

    // Calls every entry of the list as it was when the raise began; nothing when it is empty.
    void Raise(Args... args) const
    {
        const std::shared_ptr<const List> list = m_List.load();
        for (const Entry& entry : *list)
        {
            if (entry.life && !entry.life->alive)
                continue;
            entry.callback(args...);
        }
    }

    // Number of entries.
    std::size_t Count() const { return m_List.load()->size(); }
    // Whether the list has no entries.
    bool IsEmpty() const { return Count() == 0; }

private:
    struct Entry
    {
        rk::HandlerKey key;
        Callback callback;
        std::shared_ptr<rk::ObjectHandle> life;
    };
    using List = std::vector<Entry>;

    static std::shared_ptr<const List> EmptyList() { return std::make_shared<const List>(); }

    template <class T>
    static rk::HandlerKey KeyOf(T* i_Object, void (T::*i_Method)(Args...))
    {
        static_assert(sizeof(i_Method) <= sizeof(rk::HandlerKey::method));
        rk::HandlerKey key{i_Object, {}};
        std::memcpy(key.method.data(), &i_Method, sizeof(i_Method));
        return key;
    }

    template <class T>
    static std::shared_ptr<rk::ObjectHandle> LifeOf(T* i_Object)
    {
        if constexpr (std::is_base_of_v<rk::Object, T>)
            return i_Object ? i_Object->Handle() : nullptr;
        else
            return nullptr;
    }

    // Builds the edited list and swaps it in, retrying while another writer intervened.
    template <class Edit>
    void Swap(Edit i_Edit)
    {
        std::shared_ptr<const List> current = m_List.load();
        for (;;)
        {
            auto next = std::make_shared<List>(*current);
            if (!i_Edit(*next))
                return;
            if (m_List.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
                return;
        }
    }

    void Add(Entry i_Entry)
    {
        Swap(
            [&](List& list)
            {
                list.push_back(i_Entry);
                return true;
            });
    }

    void Remove(const rk::HandlerKey& i_Key)
    {
        if (i_Key.owner == nullptr)
            return; // anonymous callbacks leave only with the whole list
        Swap(
            [&](List& list)
            {
                for (auto it = list.rbegin(); it != list.rend(); ++it)
                {
                    if (it->key == i_Key)
                    {
                        list.erase(std::next(it).base());
                        return true;
                    }
                }
                return false;
            });
    }

    // The entries; replaced as a whole, never edited in place.
    rk::AtomicSharedPtr<const List> m_List;
};

} // namespace QuorvelSDKSlim
