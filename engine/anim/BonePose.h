#pragma once
// The local pose of one bone, and the blend between two poses.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace rk
{

// Local position and rotation of a bone relative to its parent.
struct BonePose
{
    // Position relative to the parent bone.
    glm::vec3 position{0.f};
    // Rotation relative to the parent bone.
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};

    // The pose `weight` of the way from `from` to `to` (rotation along the shorter arc).
    static BonePose Blend(const BonePose& from, const BonePose& to, float weight)
    {
        return {from.position + (to.position - from.position) * weight,
                glm::slerp(from.rotation, to.rotation, weight)};
    }
};

} // namespace rk
