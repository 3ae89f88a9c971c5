#pragma once
// Finds a component's controls by object name while a load runs, for components that declare
// `void SetRefs(rk::RefFinder&)`; a control that is not there stops the load with a SceneError.

#include "engine/core/GameObject.h"

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace rk
{

// Searches below one component's object; errors name the file and the JSON path of the component.
class RefFinder
{
public:
    // A finder below `owner` for the component at `jsonPath` of `file`.
    RefFinder(GameObject& owner, std::string file, std::string jsonPath);

    // The T on the first descendant named `objectName`; throws when there is none or it has no T.
    template <class T>
    T* Require(const std::string& objectName) const;
    // Like Require, but null instead of an error.
    template <class T>
    T* Optional(const std::string& objectName) const;
    // The first T on the object or a descendant; throws when there is none.
    template <class T>
    T* RequireInChildren() const;
    // Every T on the object and its descendants, in hierarchy order.
    template <class T>
    std::vector<T*> AllInChildren() const;

    // A finder below `object` (one of the controls found) whose errors still name this component.
    RefFinder Under(GameObject& object) const { return RefFinder(object, m_File, m_JsonPath); }
    // The object whose subtree is searched.
    GameObject& Owner() const { return m_Owner; }
    // Stops the load with `message` at the component's place in the file.
    [[noreturn]] void Fail(const std::string& message) const;

private:
    // The first descendant called `objectName`, depth-first in hierarchy order, inactive ones included.
    GameObject* FindDescendant(std::string_view objectName) const;
    // The registered file name of a component type, or its C++ name.
    static std::string TypeName(std::type_index type);

    // The object whose subtree is searched.
    GameObject& m_Owner;
    // The file the component was read from.
    std::string m_File;
    // JSON pointer of the component's entry.
    std::string m_JsonPath;
};

template <class T>
T* RefFinder::Optional(const std::string& objectName) const
{
    GameObject* found = FindDescendant(objectName);
    if (!found)
        return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
        return found;
    else
        return found->GetComponent<T>();
}

template <class T>
T* RefFinder::Require(const std::string& objectName) const
{
    GameObject* found = FindDescendant(objectName);
    if (!found)
        Fail("missing control \"" + objectName + "\"");
    if constexpr (std::is_same_v<T, GameObject>)
        return found;
    else
    {
        T* component = found->GetComponent<T>();
        if (!component)
            Fail("control \"" + objectName + "\" has no " + TypeName(typeid(T)));
        return component;
    }
}

template <class T>
T* RefFinder::RequireInChildren() const
{
    T* found = m_Owner.GetComponentInChildren<T>(true);
    if (!found)
        Fail("missing control of type " + TypeName(typeid(T)));
    return found;
}

template <class T>
std::vector<T*> RefFinder::AllInChildren() const
{
    return m_Owner.GetComponentsInChildren<T>(true);
}

} // namespace rk
