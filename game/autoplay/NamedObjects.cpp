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
    rk::World& world = rk::World::Current();
    if (world.HierarchyVersion() != m_Version)
    {
        m_ByName.clear();
        m_Version = world.HierarchyVersion();
    }
    if (const auto kept = m_ByName.find(i_Name); kept != m_ByName.end())
        return kept->second;
    std::vector<rk::Ref<rk::GameObject>> found;
    world.VisitAll(
        [&](rk::GameObject& i_Object)
        {
            if (i_Object.name == i_Name)
                found.emplace_back(&i_Object);
        });
    return m_ByName.emplace(std::string(i_Name), std::move(found)).first->second;
}
