#pragma once
// Null-safe callbacks, small collection helpers and searches of the scene hierarchy.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace QuorvelSDKSlim
{

// Static helpers used across the SDK and the game.
class ExtensionMethods
{
public:
    // Calls the callback when one is set.
    static void InvokeSafe(const std::function<void()>& i_Action)
    {
        if (i_Action)
            i_Action();
    }
    // Calls the callback with the value when one is set.
    template <class T>
    static void InvokeSafe(const std::function<void(T)>& i_Action, T i_Value)
    {
        if (i_Action)
            i_Action(std::move(i_Value));
    }
    // Calls the callback with both values when one is set.
    template <class T, class L>
    static void InvokeSafe(const std::function<void(T, L)>& i_Action, T i_Value1, L i_Value2)
    {
        if (i_Action)
            i_Action(std::move(i_Value1), std::move(i_Value2));
    }

    // False for a null item; otherwise whether some non-null element equals it.
    template <class T>
    static bool Contains(const std::vector<T>& i_Array, const T& i_Item)
    {
        if (IsNull(i_Item))
            return false;
        for (const T& element : i_Array)
            if (!IsNull(element) && element == i_Item)
                return true;
        return false;
    }
    // Calls the callback (when set) with each element in index order.
    template <class T>
    static void ForEach2(const std::vector<T>& i_Array, const std::function<void(T)>& i_Action)
    {
        for (const T& element : i_Array)
            InvokeSafe<T>(i_Action, element);
    }
    // The element at the index, or the type's empty value when the index is outside the list.
    template <class T>
    static T GetItem(const std::vector<T>& i_List, int i_Index)
    {
        if (i_Index < 0 || static_cast<std::size_t>(i_Index) >= i_List.size())
            return T{};
        return i_List[static_cast<std::size_t>(i_Index)];
    }

    // The first descendant named `aName`: direct children first, then each child's subtree in order.
    static rk::Transform* FindDeepChild(rk::Transform* aParent, const std::string& aName);
    // FindDeepChild, then the found object itself (T = GameObject) or its component of type T.
    template <class T>
    static T* FindDeepChild(rk::Transform* aParent, const std::string& aName)
    {
        return Pick<T>(FindDeepChild(aParent, aName));
    }
    // The last object named `i_Name` in depth-first order under `i_Parent` (or its root when global),
    // as the object itself (T = GameObject) or its component of type T.
    template <class T>
    static T* FindObject(rk::GameObject* i_Parent, const std::string& i_Name, bool i_IncludeInactive = true,
                         bool i_FindGlobal = false);

private:
    // Whether a value is a null pointer or an empty handle.
    template <class T>
    static bool IsNull(const T& i_Value)
    {
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>)
            return i_Value == nullptr;
        else if constexpr (requires { static_cast<bool>(i_Value); } && !std::is_arithmetic_v<T>)
            return !static_cast<bool>(i_Value);
        else
            return false;
    }

    // The found object itself or its component of type T.
    template <class T>
    static T* Pick(rk::Transform* i_Found)
    {
        if (!i_Found)
            return nullptr;
        if constexpr (std::is_same_v<T, rk::GameObject>)
            return i_Found->gameObject();
        else
            return i_Found->gameObject()->GetComponent<T>();
    }
};

template <class T>
T* ExtensionMethods::FindObject(rk::GameObject* i_Parent, const std::string& i_Name, bool i_IncludeInactive,
                                bool i_FindGlobal)
{
    if (!i_Parent)
        return nullptr;
    rk::GameObject* start = i_FindGlobal ? i_Parent->transform()->root()->gameObject() : i_Parent;
    if (!i_IncludeInactive && !start->activeInHierarchy())
        return nullptr;
    T* result = nullptr;
    // No early exit: the last match in the walk decides, as callers of this search expect.
    start->VisitHierarchy(
        [&](rk::GameObject& object)
        {
            if (object.name == i_Name)
                result = Pick<T>(object.transform());
        },
        i_IncludeInactive);
    return result;
}

} // namespace QuorvelSDKSlim
