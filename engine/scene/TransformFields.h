#pragma once
// The "transform" block of an object entry: local position, rotation (Euler degrees) and scale.

#include "engine/scene/Fields.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rk
{

class Transform;

// Local pose as files write it.
struct TransformFields
{
    // Position relative to the parent.
    glm::vec3 position{0.f};
    // Rotation relative to the parent.
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
    // Scale relative to the parent.
    glm::vec3 scale{1.f};

    // The pose currently held by `transform`.
    static TransformFields From(const Transform& transform);
    // Applies the pose to `transform`.
    void ApplyTo(Transform& transform) const;
    // position, rotation, scale.
    static void DescribeFields(Fields<TransformFields>& fields);
};

} // namespace rk
