#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletConvert.h"
#include "engine/scene/Fields.h"

namespace rk
{

namespace
{
// Bullet misbehaves with flat boxes; a hair of thickness keeps planes and walls solid.
constexpr float kMinHalfExtent = 1e-3f;
} // namespace

void BoxCollider::DescribeFields(Fields<BoxCollider>& fields)
{
    DescribeColliderFields(fields);
    fields("size", &BoxCollider::size);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const
{
    const glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kMinHalfExtent));
    auto shape = std::make_unique<btBoxShape>(ToBullet(half));
    // The default margin rounds corners by 4 cm; small boxes need a margin that fits inside them.
    shape->setMargin(std::min(0.04f, glm::min(half.x, glm::min(half.y, half.z)) * 0.5f));
    return shape;
}

} // namespace rk
