#pragma once
// A loaded scene: a named list of root objects.

#include <memory>
#include <string>
#include <vector>

namespace rk
{

class GameObject;

// The root objects of one loaded scene; the scene owns them.
class Scene
{
public:
    // An empty scene.
    explicit Scene(std::string name, std::string path = {}) : m_Name(std::move(name)), m_Path(std::move(path))
    {
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Frees the roots it still owns.
    ~Scene();

    // The scene's name (its file name without folder and extension).
    const std::string& name() const { return m_Name; }
    // The file it was loaded from, empty for a scene built in code.
    const std::string& path() const { return m_Path; }
    // Root objects in order.
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_Roots; }
    // Number of root objects.
    int rootCount() const { return static_cast<int>(m_Roots.size()); }

private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    // The scene's name.
    std::string m_Name;
    // Asset path it was loaded from.
    std::string m_Path;
    // Root objects in order.
    std::vector<std::unique_ptr<GameObject>> m_Roots;
};

} // namespace rk
