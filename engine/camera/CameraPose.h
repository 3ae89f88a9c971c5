#pragma once
// Where a camera is, where it looks and how wide it sees: what virtual cameras produce and brains blend.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace rk
{

// A camera's world pose and lens.
struct CameraPose
{
    // World position of the eye.
    glm::vec3 position{0.f};
    // World rotation; the camera looks along its +Z axis with +Y up.
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    // Vertical field of view in degrees.
    float fieldOfView = 60.f;

    // The pose `weight` of the way from `from` to `to`.
    static CameraPose Blend(const CameraPose& from, const CameraPose& to, float weight)
    {
        return {from.position + (to.position - from.position) * weight,
                glm::slerp(from.rotation, to.rotation, weight),
                from.fieldOfView + (to.fieldOfView - from.fieldOfView) * weight};
    }
};

} // namespace rk
