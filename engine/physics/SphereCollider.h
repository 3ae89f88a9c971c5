#pragma once
// A sphere-shaped collider.

#include "engine/physics/Collider.h"

namespace rk
{

// A sphere around the centre; a non-uniform scale uses its largest axis.
class SphereCollider final : public Collider
{
public:
    // Radius before the object scale.
    float radius = 0.5f;

    // isTrigger, center and the shape's own fields.
    static void DescribeFields(Fields<SphereCollider>& fields);

protected:
    // A sphere of `radius` times the largest scale axis.
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    // The radius.
    glm::vec4 ShapeKey() const override { return glm::vec4(radius, 0.f, 0.f, 0.f); }
};

} // namespace rk
