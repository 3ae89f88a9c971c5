/*
 * Describes a sphere collider's fields and builds its Bullet shape from radius and scale.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/BulletConvert.h"
#include "engine/scene/Fields.h"

namespace rk
{

void SphereCollider::DescribeFields(Fields<SphereCollider>& fields)
{
    DescribeColliderFields(fields);
    fields("radius", &SphereCollider::radius);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const
{
    // Mirrored axes count by size: radius 0.5 at scale (1, -3, 2) gives 1.5.
    const glm::vec3 s = glm::abs(scale);
    const float largest = glm::max(s.x, glm::max(s.y, s.z));
    return std::make_unique<btSphereShape>(std::max(radius * largest, 1e-4f));
}

} // namespace rk
