#pragma once
// Writes live object trees back to the document format through the field tables.

#include <nlohmann/json.hpp>

#include <vector>

namespace rk
{

class GameObject;
class Object;

// Serialises one object tree. References into the tree become "@Path:Type" tokens; references to
// objects outside it become {"external": i} with the target appended to `externals`.
class SceneWriter
{
public:
    // The entry of `root` and everything under it; throws SceneError for unregistered components.
    static nlohmann::json WriteObject(const GameObject& root, std::vector<Object*>& externals);
    // A whole document ({"format":1,"objects":[...]}) of `roots`; references outside them are written null.
    static nlohmann::json WriteDocument(const std::vector<const GameObject*>& roots);
};

} // namespace rk
