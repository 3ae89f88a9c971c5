#pragma once
// An ordered list of live render components of one type, cheap to add to and leave.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rk
{

// Members in the order they joined. Leaving only blanks the slot, so a whole scene unloading stays
// linear; the blanks are squeezed out before the next walk. Beside each member the owner may keep a key
// (a group it belongs to, say), read by walks that pass over members without touching them.
template <class T>
class RenderList
{
public:
    // The key of a member that joined since the keys were last given.
    static constexpr std::int32_t kUnkeyed = -1;

    // Appends `item` unless it is already a member.
    void Add(T* item)
    {
        if (m_Slots.try_emplace(item, m_Items.size()).second)
        {
            m_Items.push_back(item);
            m_Keys.push_back(kUnkeyed);
            m_HasUnkeyed = true;
        }
    }

    // Takes `item` out; a non-member is ignored.
    void Remove(T* item)
    {
        const auto found = m_Slots.find(item);
        if (found == m_Slots.end())
        {
            return;
        }
        m_Items[found->second] = nullptr;
        m_Slots.erase(found);
    }

    // Calls `visit` on every member in joining order; returns the first member it accepts (true), or null.
    // Members leaving during the walk are skipped; members joining during it are visited next time.
    template <class Visit>
    T* FindIf(Visit&& visit)
    {
        return Walk(std::forward<Visit>(visit), [](T&, int) {});
    }

    // Calls `visit` on every member in joining order.
    template <class Visit>
    void ForEach(Visit&& visit)
    {
        ForEachFetchingAhead(std::forward<Visit>(visit), [](T&, int) {});
    }

    // Like ForEach, but `fetch(member, stage)` sees each member twice before its visit: at stage 0 far
    // ahead (to have the member itself fetched), at stage 1 nearer (to fetch what it points to, by then at
    // hand), so that a walk over members scattered in memory does not wait for each in turn.
    template <class Visit, class Fetch>
    void ForEachFetchingAhead(Visit&& visit, Fetch&& fetch)
    {
        Walk(
            [&](T& item)
            {
                visit(item);
                return false;
            },
            std::forward<Fetch>(fetch));
    }

    // Like ForEachFetchingAhead, but only over members whose key `admit` accepts: the others are neither
    // visited nor fetched, nor read at all.
    template <class Admit, class Visit, class Fetch>
    void ForEachAdmitted(Admit&& admit, Visit&& visit, Fetch&& fetch)
    {
        Walk(
            [&](T& item)
            {
                visit(item);
                return false;
            },
            std::forward<Fetch>(fetch), std::forward<Admit>(admit));
    }

    // Gives every member the key `keyOf(member)` returns.
    template <class KeyOf>
    void KeyAll(KeyOf&& keyOf)
    {
        KeyWhere([](std::int32_t) { return true; }, keyOf);
    }

    // Gives the members that joined since the last keying the key `keyOf(member)` returns.
    template <class KeyOf>
    void KeyNew(KeyOf&& keyOf)
    {
        if (m_HasUnkeyed)
        {
            KeyWhere([](std::int32_t key) { return key == kUnkeyed; }, keyOf);
        }
    }

    // Number of members.
    std::size_t Size() const { return m_Slots.size(); }

private:
    // Members visited ahead of the walk by ForEachFetchingAhead's two stages.
    static constexpr std::size_t kFetchFar = 16;
    static constexpr std::size_t kFetchNear = 8;

    // Keys the members whose present key `which` accepts.
    template <class Which, class KeyOf>
    void KeyWhere(Which&& which, KeyOf& keyOf)
    {
        if (m_Walks == 0)
        {
            Compact();
        }
        for (std::size_t i = 0; i < m_Items.size(); ++i)
        {
            if (m_Items[i] && which(m_Keys[i]))
            {
                m_Keys[i] = keyOf(*m_Items[i]);
            }
        }
        m_HasUnkeyed = false;
    }

    // Visits the members `admit` lets through until `visit` accepts one, which it returns (null if none),
    // fetching ahead.
    template <class Visit, class Fetch, class Admit = bool (*)(std::int32_t)>
    T* Walk(
        Visit&& visit, Fetch&& fetch, Admit&& admit = [](std::int32_t) { return true; })
    {
        // A walk nested in another must not move the slots the outer one is stepping through.
        if (m_Walks == 0)
        {
            Compact();
        }
        ++m_Walks;
        T* found = nullptr;
        const std::size_t count = m_Items.size();
        for (std::size_t i = 0; i < count && !found; ++i)
        {
            FetchAt(i + kFetchFar, count, 0, fetch, admit);
            FetchAt(i + kFetchNear, count, 1, fetch, admit);
            if (T* item = m_Items[i]; item && admit(m_Keys[i]) && visit(*item))
            {
                found = item;
            }
        }
        --m_Walks;
        return found;
    }

    // Calls `fetch` on the member at `index`, if there is one there among the first `count` and `admit`
    // lets it through.
    template <class Fetch, class Admit>
    void FetchAt(std::size_t index, std::size_t count, int stage, Fetch& fetch, Admit& admit) const
    {
        if (index < count && m_Items[index] && admit(m_Keys[index]))
        {
            fetch(*m_Items[index], stage);
        }
    }

    // Drops blanked slots, keeping the order, and renumbers the members that moved.
    void Compact()
    {
        if (m_Items.size() == m_Slots.size())
        {
            return;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_Items.size(); ++i)
        {
            if (T* item = m_Items[i])
            {
                m_Slots[item] = kept;
                m_Keys[kept] = m_Keys[i];
                m_Items[kept++] = item;
            }
        }
        m_Items.resize(kept);
        m_Keys.resize(kept);
    }

    // Members by joining order, null where one left.
    std::vector<T*> m_Items;
    // Each member's key, by slot.
    std::vector<std::int32_t> m_Keys;
    // Whether a member joined since the last keying.
    bool m_HasUnkeyed = false;
    // Slot of each member in m_Items.
    std::unordered_map<T*, std::size_t> m_Slots;
    // Walks under way; blanks are kept while any is.
    int m_Walks = 0;
};

} // namespace rk
