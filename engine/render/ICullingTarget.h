#pragma once
// Something whose per-frame work only shows while it can be seen, told by the render pass whether it is.

#include <glm/vec4.hpp>

namespace rk
{

// Joins RenderRegistry::CullingTargets while it wants to be told. Before a drawn frame gathers its meshes,
// every member hears whether its bounds reach the camera's view or the sun's shadow volume; in a world
// that draws nothing it is never seen.
class ICullingTarget
{
public:
    virtual ~ICullingTarget() = default;
    // A world-space sphere that holds everything it moves: centre in xyz, radius in w.
    virtual glm::vec4 CullingSphere() const = 0;
    // Whether the frame about to be drawn can show it; called before that frame's meshes are gathered.
    virtual void SetSeen(bool seen) = 0;
};

} // namespace rk
