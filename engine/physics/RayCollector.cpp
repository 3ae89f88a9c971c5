/*
 * Resolves the hits of Bullet's ray and sweep tests to colliders and filters them by layer.
 * Filtering happens twice: needsCollision drops whole objects from their broad-phase proxy, then
 * addSingleResult finds the child that was hit and checks its own layer. The value addSingleResult
 * returns tells Bullet how far it still has to search, so returning m_closestHitFraction unchanged
 * ignores a hit without shortening the cast.
 */
#include "engine/physics/RayCollector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"

namespace rk
{

namespace
{
bool OnMask(const Collider* collider, unsigned mask)
{
    const int layer = collider->gameObject()->layer;
    // The range test comes first because shifting by a negative count or by 32 and more is
    // undefined. Layer 3 tests the mask against 8.
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

int ChildIndex(const btCollisionWorld::LocalShapeInfo* info)
{
    // For a compound, Bullet puts the child's index in m_triangleIndex; a plain convex shape comes
    // without shape info on a ray.
    return info ? info->m_triangleIndex : -1;
}

glm::vec3 WorldNormal(const btCollisionObject& object, const btVector3& normal, bool inWorldSpace)
{
    return ToGlm(inWorldSpace ? normal : object.getWorldTransform().getBasis() * normal);
}

// Compound bodies can mix layers, so they are let through here and checked per child.
bool MayHit(const btBroadphaseProxy* proxy, unsigned mask)
{
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const BodyTraits traits = BodyLink::Traits(*object);
    if (traits.rigidbody && !traits.trigger)
        return true;
    const Collider* collider = BodyLink::ColliderOf(*object, -1);
    return collider && OnMask(collider, mask);
}
} // namespace

bool RayCollector::needsCollision(btBroadphaseProxy* proxy) const
{
    return MayHit(proxy, m_LayerMask);
}

btScalar RayCollector::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace)
{
    Collider* collider = BodyLink::ColliderOf(*result.m_collisionObject, ChildIndex(result.m_localShapeInfo));
    if (!collider || !OnMask(collider, m_LayerMask))
        return m_closestHitFraction;
    CastHit hit{collider,
                result.m_hitFraction,
                WorldNormal(*result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace),
                {}};
    // The base class's hasHit() tests this pointer.
    m_collisionObject = result.m_collisionObject;
    if (m_EveryHit)
    {
        // The fraction stays at its starting value, so objects behind this one are still tested.
        m_Hits.push_back(hit);
        return m_closestHitFraction;
    }
    // Bullet may report a farther hit after a nearer one; only a nearer hit replaces the kept one.
    if (m_Hits.empty() || hit.fraction < m_Hits.front().fraction)
        m_Hits.assign(1, hit);
    m_closestHitFraction = m_Hits.front().fraction;
    return m_closestHitFraction;
}

bool SweepCollector::needsCollision(btBroadphaseProxy* proxy) const
{
    return MayHit(proxy, m_LayerMask);
}

btScalar SweepCollector::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace)
{
    Collider* collider =
        BodyLink::ColliderOf(*result.m_hitCollisionObject, ChildIndex(result.m_localShapeInfo));
    // On equal fractions the hit reported first stays.
    if (!collider || !OnMask(collider, m_LayerMask) ||
        (m_Found && result.m_hitFraction >= m_Nearest.fraction))
        return m_closestHitFraction;
    m_Found = true;
    // Bullet reports the sweep's hit point in world space despite the field's name.
    m_Nearest = {collider, result.m_hitFraction,
                 WorldNormal(*result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace),
                 ToGlm(result.m_hitPointLocal)};
    m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
}

} // namespace rk
