/*
 * Answers name lookups from lists that a single walk of the world fills for every name asked for
 * so far. A lookup refills them all when its name is new or the hierarchy version has changed,
 * then returns the first object that still passes the checks.
 */
#include "game/autoplay/NamedObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

rk::GameObject* NamedObjects::FirstActive(std::string_view i_Name,
                                          const std::function<bool(const rk::GameObject&)>& i_Accept)
{
    for (const rk::Ref<rk::GameObject>& candidate : Named(i_Name))
    {
        rk::GameObject* object = candidate.Get();
        // A renamed object keeps its place in the list until the tree next changes.
        if (!object || object->name != i_Name || !object->activeInHierarchy())
            continue;
        if (!i_Accept || i_Accept(*object))
            return object;
    }
    return nullptr;
}

const std::vector<rk::Ref<rk::GameObject>>& NamedObjects::Named(std::string_view i_Name)
{
    auto kept = m_ByName.find(i_Name);
    if (kept == m_ByName.end())
    {
        // The empty entry must exist before the walk, since FindAll collects only names that are
        // already keys.
        kept = m_ByName.emplace(std::string(i_Name), std::vector<rk::Ref<rk::GameObject>>()).first;
        FindAll();
    }
    else if (rk::World::Current().HierarchyVersion() != m_Version)
        FindAll();
    return kept->second;
}

void NamedObjects::FindAll()
{
    rk::World& world = rk::World::Current();
    m_Version = world.HierarchyVersion();
    // Only the lists are emptied; the keys stay, as Named still holds an iterator to one.
    for (auto& [name, found] : m_ByName)
        found.clear();
    world.VisitAll(
        [&](rk::GameObject& i_Object)
        {
            if (const auto watched = m_ByName.find(i_Object.name); watched != m_ByName.end())
                watched->second.emplace_back(&i_Object);
        });
}
