/*
 * Backs the store interface with a hash map, so writes and deletions take effect at once and have
 * no way to report failure.
 */
#include "engine/store/MemoryKeyValueStore.h"

namespace rk
{

std::optional<StoreValue> MemoryKeyValueStore::Read(std::string_view key) const
{
    auto found = m_Values.find(key);
    if (found == m_Values.end())
        return std::nullopt;
    // Returns a copy, which the caller may move from without touching the map.
    return found->second;
}

bool MemoryKeyValueStore::Write(std::string_view key, StoreValue value)
{
    // Looking up first means a key string is built only for new keys.
    auto found = m_Values.find(key);
    if (found == m_Values.end())
        m_Values.emplace(std::string(key), std::move(value));
    else
        found->second = std::move(value);
    return true;
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const
{
    return m_Values.find(key) != m_Values.end();
}

bool MemoryKeyValueStore::DeleteKey(std::string_view key)
{
    auto found = m_Values.find(key);
    if (found != m_Values.end())
        m_Values.erase(found);
    return true;
}

bool MemoryKeyValueStore::DeleteAll()
{
    m_Values.clear();
    return true;
}

} // namespace rk
