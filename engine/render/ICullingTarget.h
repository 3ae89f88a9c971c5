#pragma once
// Something whose per-frame work only shows while it can be seen, told by the render pass whether it is.

#include <glm/vec4.hpp>

namespace rk
{

class Transform;

// Joins RenderRegistry's culling targets while it wants to be told. Before a drawn frame gathers its
// meshes, every member hears whether its bounds reach the camera's view or the sun's shadow volume; in a
// world that draws nothing it is never seen. The meshes under its root that no nearer target holds are
// its group: they are gathered only in frames that can show it.
class ICullingTarget
{
public:
    virtual ~ICullingTarget() = default;
    // A world-space sphere that holds everything under CullingRoot: centre in xyz, radius in w.
    virtual glm::vec4 CullingSphere() const = 0;
    // The object under which (itself included) the meshes it holds lie.
    virtual const Transform* CullingRoot() const = 0;
    // Whether the frame about to be drawn can show it; called before that frame's meshes are gathered.
    virtual void SetSeen(bool seen) = 0;
};

} // namespace rk
