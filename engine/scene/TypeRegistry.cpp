/*
 * Keeps component and asset types in two separate tables, each searched linearly by name or by C++
 * type. Registration takes the mutex exclusively and lookups take it shared, so lookups can run
 * side by side. Entries are only ever appended, which lets callers keep the returned pointers
 * after the lock is released.
 */
#include "engine/scene/TypeRegistry.h"

#include <stdexcept>

namespace rk
{

namespace
{

// Registering twice is fine; giving one name two meanings would make files ambiguous.
template <class Entry>
bool AlreadyRegistered(const std::deque<Entry>& entries, const Entry& added, const char* what)
{
    for (const Entry& entry : entries)
    {
        const bool sameName = entry.name == added.name;
        const bool sameType = entry.type == added.type;
        if (sameName && sameType)
            return true;
        // Exactly one of the two matches here: with "A" registered for X, adding "A" for Y or "B"
        // for X throws, while "A" for X again returned true above.
        if (sameName || sameType)
            throw std::logic_error(std::string(what) + " \"" + added.name +
                                   "\" conflicts with registered \"" + entry.name + "\"");
    }
    return false;
}

} // namespace

TypeRegistry& TypeRegistry::Instance()
{
    // Built on the first call, so static initialisers in other source files can register in any
    // order.
    static TypeRegistry registry;
    return registry;
}

void TypeRegistry::AddComponent(ComponentType type)
{
    std::unique_lock lock(m_Mutex);
    // Check and append share one exclusive lock, so two threads cannot both add the same type. On
    // a repeat the first entry stays and the new one is dropped whole.
    if (!AlreadyRegistered(m_Components, type, "component type"))
        m_Components.push_back(std::move(type));
}

void TypeRegistry::RegisterAssetType(AssetType type)
{
    std::unique_lock lock(m_Mutex);
    if (!AlreadyRegistered(m_Assets, type, "asset type"))
        m_Assets.push_back(std::move(type));
}

const ComponentType* TypeRegistry::FindComponent(std::string_view name) const
{
    std::shared_lock lock(m_Mutex);
    for (const ComponentType& type : m_Components)
        if (type.name == name)
            return &type;
    return nullptr;
}

const ComponentType* TypeRegistry::FindComponent(std::type_index type) const
{
    std::shared_lock lock(m_Mutex);
    for (const ComponentType& entry : m_Components)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

const AssetType* TypeRegistry::FindAsset(std::string_view name) const
{
    std::shared_lock lock(m_Mutex);
    for (const AssetType& type : m_Assets)
        if (type.name == name)
            return &type;
    return nullptr;
}

const AssetType* TypeRegistry::FindAsset(std::type_index type) const
{
    std::shared_lock lock(m_Mutex);
    for (const AssetType& entry : m_Assets)
        if (entry.type == type)
            return &entry;
    return nullptr;
}

std::vector<const AssetType*> TypeRegistry::ConfigurationAssets() const
{
    std::shared_lock lock(m_Mutex);
    std::vector<const AssetType*> found;
    // Types registered after this call are missing from the returned list.
    for (const AssetType& entry : m_Assets)
        if (entry.configuration)
            found.push_back(&entry);
    return found;
}

} // namespace rk
