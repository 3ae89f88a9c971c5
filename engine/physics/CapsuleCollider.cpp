/*
 * Turns radius, height and axis into the matching Bullet capsule, using absolute scale so that
 * mirrored objects keep positive sizes.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/BulletConvert.h"
#include "engine/scene/Fields.h"

namespace rk
{

void CapsuleCollider::DescribeFields(Fields<CapsuleCollider>& fields)
{
    DescribeColliderFields(fields);
    fields("radius", &CapsuleCollider::radius)("height", &CapsuleCollider::height)(
        "direction", &CapsuleCollider::direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const
{
    const int axis = glm::clamp(direction, 0, 2);
    const glm::vec3 s = glm::abs(scale);
    // The caps must stay round, so the larger scale across the axis wins. Along Y with scale (2,
    // 3, 1), radius 0.5 becomes 1 and height 2 becomes 6, leaving a cylinder of 4.
    const float across = axis == 0 ? glm::max(s.y, s.z) : axis == 1 ? glm::max(s.x, s.z) : glm::max(s.x, s.y);
    const float scaledRadius = std::max(radius * across, 1e-4f);
    // Bullet's height is the cylinder between the caps; a capsule shorter than its caps is a sphere.
    const float cylinder = std::max(height * s[axis] - 2.f * scaledRadius, 0.f);
    if (axis == 0)
        return std::make_unique<btCapsuleShapeX>(scaledRadius, cylinder);
    if (axis == 2)
        return std::make_unique<btCapsuleShapeZ>(scaledRadius, cylinder);
    return std::make_unique<btCapsuleShape>(scaledRadius, cylinder);
}

} // namespace rk
