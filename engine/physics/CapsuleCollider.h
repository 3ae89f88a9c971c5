#pragma once
// A capsule-shaped collider.

#include "engine/physics/Collider.h"

namespace rk
{

// A capsule along one local axis; `height` includes both caps.
class CapsuleCollider final : public Collider
{
public:
    // Radius of the caps and the cylinder, before the object scale.
    float radius = 0.5f;
    // Total length from cap tip to cap tip, before the object scale.
    float height = 2.f;
    // Local axis of the capsule: 0 = X, 1 = Y, 2 = Z.
    int direction = 1;

    // isTrigger, center and the shape's own fields.
    static void DescribeFields(Fields<CapsuleCollider>& fields);

protected:
    // A capsule scaled along and across its axis.
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    // Radius, height and axis.
    glm::vec4 ShapeKey() const override
    {
        return glm::vec4(radius, height, static_cast<float>(direction), 0.f);
    }
};

} // namespace rk
