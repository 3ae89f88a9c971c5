/*
 * Enters and leaves the physics world with the component's enabled state, and derives the shape,
 * world pose and box. BuildShape records its inputs in m_Built, which NeedsRebuild compares with
 * the live values.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace rk
{

Collider::Collider() = default;

Collider::~Collider()
{
    if (m_World)
        m_World->RemoveCollider(*this);
}

void Collider::OnEnable()
{
    PhysicsWorld::Of(World::Current()).AddCollider(*this);
}

void Collider::OnDisable()
{
    if (m_World)
        m_World->RemoveCollider(*this);
}

void Collider::BuildShape()
{
    m_Built = {ShapeKey(), transform()->lossyScale(), center, isTrigger};
    m_Shape = CreateShape(m_Built.scale);
}

bool Collider::NeedsRebuild() const
{
    // Compared exactly, so even a tiny change in scale or size asks for a rebuild.
    return ShapeKey() != m_Built.key || center != m_Built.center || isTrigger != m_Built.trigger ||
           transform()->lossyScale() != m_Built.scale;
}

void Collider::WorldPose(glm::vec3& position, glm::quat& rotation) const
{
    // Most colliders sit at their object's origin, which needs no world matrix.
    position = center == glm::vec3(0.f) ? transform()->position() : transform()->TransformPoint(center);
    rotation = transform()->rotation();
}

Bounds Collider::bounds() const
{
    glm::vec3 position;
    glm::quat rotation;
    WorldPose(position, rotation);
    // With no shape built yet, the box shrinks to a point at the shape's position.
    if (!m_Shape)
        return {position, position};
    btVector3 low;
    btVector3 high;
    // The pose is current but the shape is as last built, so a new size shows only after
    // BuildShape.
    m_Shape->getAabb(ToBullet(position, rotation), low, high);
    return {ToGlm(low), ToGlm(high)};
}

} // namespace rk
