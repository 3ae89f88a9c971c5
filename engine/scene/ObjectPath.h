#pragma once
// Paths that name objects and components inside one document: "Managers/Ads", "Row/Cell[2]",
// "Managers/Ads:AdsManager", "Hand:Collider[1]". "[k]" picks the k-th sibling (or component) of that name.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rk
{

class Component;
class GameObject;

// A document's root objects, under the names the document gave them.
using DocumentRoots = std::vector<std::pair<std::string, GameObject*>>;

// Lookup and formatting of object paths.
class ObjectPath
{
public:
    // The object at `path` among `roots`, or null.
    static GameObject* FindObject(std::string_view path, const DocumentRoots& roots);
    // The component `selector` ("Type" or "Type[k]") of `object`, or null.
    static Component* FindComponent(const GameObject& object, std::string_view selector);
    // The path of `object` inside the tree of `root`, whose own segment is `rootName`.
    static std::string PathOf(const GameObject& object, const GameObject& root, const std::string& rootName);
    // The selector that finds `component` on its object.
    static std::string ComponentSpec(const Component& component);
    // The name files use for the component's type ("" when it is not registered).
    static std::string TypeNameOf(const Component& component);
};

} // namespace rk
