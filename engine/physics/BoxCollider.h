#pragma once
// A box-shaped collider.

#include "engine/physics/Collider.h"

namespace rk
{

// An axis-aligned box in the object's local space.
class BoxCollider final : public Collider
{
public:
    // Full extent along each local axis, before the object scale.
    glm::vec3 size{1.f};

    // isTrigger, center and the shape's own fields.
    static void DescribeFields(Fields<BoxCollider>& fields);

protected:
    // A box of `size` times `scale`.
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    // The size.
    glm::vec4 ShapeKey() const override { return glm::vec4(size, 0.f); }
};

} // namespace rk
