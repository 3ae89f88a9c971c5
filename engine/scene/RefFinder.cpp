/*
 * Holds the parts of the control search that do not depend on the component type: the walk by
 * name, the error and the type's printed name.
 */
#include "engine/scene/RefFinder.h"

#include "engine/scene/SceneError.h"
#include "engine/scene/TypeRegistry.h"

namespace rk
{

RefFinder::RefFinder(GameObject& owner, std::string file, std::string jsonPath)
    : m_Owner(owner), m_File(std::move(file)), m_JsonPath(std::move(jsonPath))
{
}

void RefFinder::Fail(const std::string& message) const
{
    throw SceneError(m_File, m_JsonPath, message);
}

// The owner itself is not a candidate, as the walk starts at its children.
GameObject* RefFinder::FindDescendant(std::string_view objectName) const
{
    GameObject* found = nullptr;
    for (const auto& child : m_Owner.children())
    {
        child->VisitHierarchy(
            [&](GameObject& object)
            {
                // The visitor cannot stop the visit, so this guard keeps the first match from
                // being overwritten.
                if (!found && object.name == objectName)
                    found = &object;
            });
        if (found)
            return found;
    }
    return nullptr;
}

std::string RefFinder::TypeName(std::type_index type)
{
    const ComponentType* registered = TypeRegistry::Instance().FindComponent(type);
    return registered ? registered->name : type.name();
}

} // namespace rk
